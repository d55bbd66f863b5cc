#pragma once
#include <string_view>

#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::model {

// The hint shown on an empty experiment.
inline constexpr std::string_view PLACEMENT_HINT =
    " 放置元件： 如果该元件按钮未按下，则先单击此元件按钮， 如果该元件按钮已按下，在实验区点击即可在点击处放置此元件。\r\n"
    " 停止放置： 右击实验区可停止放置，并切换到选择工具。";

// Empties the experiment and returns the user interface to its start state. The
// display options and the current wire colour survive.
void reset_experiment(Experiment& experiment, Services& services);

}  // namespace brelvane::model

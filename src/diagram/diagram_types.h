#pragma once
// What one run of the circuit diagram shares between its rules, the terminal
// resolution and the renderer. Plain C++, no Qt.
#include <string>
#include <vector>

#include "analysis/node_texts.h"
#include "analysis/virtual_components.h"

namespace brelvane::core {
class Canvas;
}
namespace brelvane::model {
struct Experiment;
}

namespace brelvane::diagram {

using analysis::FreeSubcircuit;
using analysis::Node;
using analysis::NodeList;

// The run's composites: record N is 拟组件N, except record 1, the virtual source
// 拟电源1. Every rule increments the counter first and names its record after it,
// so the counter always equals the list's length.
using CompositeList = analysis::VirtualComponentList;

// How the powered circuit uses one rheostat or double-throw switch.
struct ThreeTerminalUse {
  std::string component_name;  // as in its ComponentRecord
  int mode = 0;                // 0 true three-terminal use … 6 only the middle terminal
  int flag_a = 0;              // sub-case of modes 2 and 4
  int flag_b = 0;              // sub-case of mode 5
};
using ThreeTerminalUseList = std::vector<ThreeTerminalUse>;

// What the renderer reads while it draws one page.
struct RenderContext {
  core::Canvas& canvas;
  // One base node text per numbered free sub-circuit. Shared by every call for one
  // page: an entry is emptied once its number is drawn, so each number appears once.
  NodeList& anchors;
  const CompositeList& composites;
  const ThreeTerminalUseList& three_terminal_uses;
  // Read for the symbols: switch positions, cell counts, the multimeter's range.
  const model::Experiment& experiment;
};

}  // namespace brelvane::diagram

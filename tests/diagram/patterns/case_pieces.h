#pragma once
// Two-element pieces for the circuit generator's nesting, built from the cases'
// own tests: every case of the two-element table arranged as it fires, so that
// each of its letters (the three-terminal fold among them) can be drawn as an
// operand inside other letters however rarely random wiring would reach it.
#include <vector>

#include "analysis/node_texts.h"
#include "support/circuit_generator.h"

namespace brelvane::diagram::patterns::testing {

struct FiredCase;  // pair_fixtures.h

// Every case that fires on a fixture of its own, each alternative of its test
// once; built on first use.
const std::vector<FiredCase>& fired_cases();

// A random fired case's arrangement as a two-terminal piece: the poles on two
// ends of the composite it makes, every part renamed from `names`, each of the
// pair a rheostat or a double-throw switch, the order shuffled at times.
analysis::NodeList random_case_piece(brelvane::testing::Dice& dice, brelvane::testing::NodeNames& names);

}  // namespace brelvane::diagram::patterns::testing

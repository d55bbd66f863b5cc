// The diagram's letters over many seeded random circuits, run by hand. Each
// seed's circuit (make_soak_circuit: bench circuits of 2 to 40 parts,
// rheostats and double-throw switches in their own arrangements, and one- and
// two-element pattern pieces nested in each other, the two-element ones built
// from every case's own test at times) is planned, drawn on a
// recording canvas and checked by what it connects. For every letter of the
// pattern sets, and for every pattern letter drawn as an operand inside
// another, it counts the pages that drew it and the pages among those that
// failed the check; each failing circuit is written out so that it can be
// replayed (`letter_soak SEED 1`).
//
//   letter_soak FIRST_SEED COUNT      prints the counts of seeds FIRST_SEED to
//                                     FIRST_SEED + COUNT - 1, failures on stderr
//   letter_soak --sum FILE...         adds up the counts that several runs printed
//
// Runs over separate seed ranges go in parallel, one process each, and --sum
// merges what they printed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/page_letters.h"
#include "diagram/patterns/case_pieces.h"
#include "soak/lab_page_check.h"
#include "support/circuit_generator.h"

namespace {

using namespace brelvane;

// The intended nets that one drawn net joins, when it joins more than one.
std::string joined_nets(const test::ConnectionResult& result, const test::NetList& intended) {
  std::string out;
  for (const test::Net& drawn : result.drawn_nets) {
    std::set<std::size_t> hit;
    for (const std::string& id : drawn)
      for (std::size_t i = 0; i < intended.size(); ++i)
        if (intended[i].count(id)) hit.insert(i);
    if (hit.size() < 2) continue;
    std::string line;
    for (const std::size_t i : hit) {
      std::string net;
      for (const std::string& id : intended[i]) net += (net.empty() ? "" : ", ") + id;
      line += (line.empty() ? "{" : " with {") + net + "}";
    }
    out += "  drawn joined: " + line + "\n";
  }
  return out;
}

struct Count {
  long pages = 0, failed = 0;
};

struct Totals {
  long circuits = 0, refused = 0, drawn = 0, failed = 0;
  long side_by_side = 0;  // of the failed pages, those whose only fault is wires close beside each other
  long short_leads = 0;   // of the failed pages, those with a lead that stops short of its wire
  long short_wires = 0;   // those with a wire end that stops short of the wire it meets
  std::map<std::string, Count> keys;
};

// A fault that says two wires run close beside each other; every other fault
// means the drawn nets are wrong.
bool only_side_by_side(const test::ConnectionResult& result) {
  for (const std::string& fault : result.faults)
    if (fault.find("run side by side") == std::string::npos) return false;
  return true;
}

bool has_fault(const test::ConnectionResult& result, std::string_view start) {
  for (const std::string& fault : result.faults)
    if (fault.starts_with(start)) return true;
  return false;
}

void run(std::uint32_t first, std::uint32_t count, Totals& t) {
  for (std::uint32_t seed = first; seed < first + count; ++seed) {
    ++t.circuits;
    const model::Experiment e = testing::make_soak_circuit(seed, diagram::patterns::testing::random_case_piece);
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(e);
    if (page.result != 0) {
      ++t.refused;
      continue;
    }
    test::RecordingCanvas canvas(page.width, page.height);
    test::NetList intended;
    int allowed = 0;
    const test::ConnectionResult result = testing::check_soak_page(e, page, canvas, allowed, &intended);
    const std::set<std::string> keys = testing::page_letters(page);
    ++(result.ok() ? t.drawn : t.failed);
    if (!result.ok() && only_side_by_side(result)) ++t.side_by_side;
    if (has_fault(result, "lead of ")) ++t.short_leads;
    if (has_fault(result, "wire end at ")) ++t.short_wires;
    for (const std::string& key : keys) {
      Count& c = t.keys[key];
      ++c.pages;
      if (!result.ok()) ++c.failed;
    }
    if (result.ok()) continue;
    std::ostringstream out;
    out << "seed " << seed << " failed:";
    for (const std::string& key : keys)
      if (key.find(" in ") != std::string::npos) out << " [" << key << "]";
    out << "\n  circuit: " << testing::circuit_notation(e) << "\n  page holds:";
    for (const analysis::VirtualComponent& c : page.composites)
      if (!testing::letter_set(std::string(diagram::composite_letter(c.structure))).empty())
        out << " " << c.name << " \"" << c.kind << " " << c.structure << "\"";
    out << "\n" << joined_nets(result, intended);
    for (std::size_t i = 0; i < result.faults.size() && i < 4; ++i) out << "  fault: " << result.faults[i] << "\n";
    std::cerr << out.str() << std::flush;
  }
}

bool is_pair(const std::string& key) {
  return key.find(" in ") != std::string::npos && key.find(" in set ") == std::string::npos;
}

void print(const Totals& t) {
  const auto count = [&t](const std::string& key) {
    const auto found = t.keys.find(key);
    return found == t.keys.end() ? Count{} : found->second;
  };
  std::printf("circuits %ld refused %ld drawn %ld failed %ld (side by side only %ld, a lead short of its wire %ld, "
              "a wire end short of its wire %ld)\n\n",
              t.circuits, t.refused, t.drawn, t.failed, t.side_by_side, t.short_leads, t.short_wires);
  std::printf("| letter | set | pages | failed | inside a set A letter | failed | inside a set B letter | failed |\n");
  std::printf("|-|-|-|-|-|-|-|-|\n");
  for (const diagram::patterns::Letter& l : diagram::patterns::pattern_tables().letters.letters) {
    const Count all = count(l.letter), in_a = count(l.letter + " in set A"), in_b = count(l.letter + " in set B");
    std::printf("| %s | %s | %ld | %ld | %ld | %ld | %ld | %ld |\n", l.letter.c_str(),
                testing::letter_set(l.letter).c_str(), all.pages, all.failed, in_a.pages, in_a.failed, in_b.pages,
                in_b.failed);
  }
  std::printf("\n| operand in letter | pages | failed |\n|-|-|-|\n");
  for (const auto& [key, c] : t.keys)
    if (is_pair(key)) std::printf("| %s | %ld | %ld |\n", key.c_str(), c.pages, c.failed);
  // The set B letters that no page drew inside a set A letter, or inside
  // another set B letter.
  for (const char* outer : {"A", "B"}) {
    std::string never;
    for (const diagram::patterns::Letter& l : diagram::patterns::pattern_tables().letters.letters) {
      if (testing::letter_set(l.letter) == "A") continue;
      bool seen = false;
      for (const auto& [key, c] : t.keys) {
        const std::size_t in = key.find(" in ");
        seen = seen || (is_pair(key) && key.substr(0, in) == l.letter &&
                        testing::letter_set(key.substr(in + 4)) == outer && key.substr(in + 4) != l.letter);
      }
      if (!seen) never += " " + l.letter;
    }
    std::printf("\nset B letters never drawn inside another set %s letter:%s\n", outer,
                never.empty() ? " none" : never.c_str());
  }
}

// Reads back what print() wrote.
void add_printed(std::istream& in, Totals& t) {
  std::string line;
  while (std::getline(in, line)) {
    long a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    if (std::sscanf(line.c_str(),
                    "circuits %ld refused %ld drawn %ld failed %ld (side by side only %ld, a lead short of its wire "
                    "%ld, a wire end short of its wire %ld)",
                    &a, &b, &c, &d, &e, &f, &g) >= 4) {
      t.circuits += a, t.refused += b, t.drawn += c, t.failed += d, t.side_by_side += e, t.short_leads += f,
          t.short_wires += g;
      continue;
    }
    if (!line.starts_with("| ") || line.starts_with("| letter") || line.starts_with("| operand")) continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(2));
    for (std::string cell; std::getline(row, cell, '|');) {
      while (!cell.empty() && cell.back() == ' ') cell.pop_back();
      while (!cell.empty() && cell.front() == ' ') cell.erase(cell.begin());
      cells.push_back(cell);
    }
    const auto add = [&t](const std::string& key, const std::string& pages, const std::string& failed) {
      Count& n = t.keys[key];
      n.pages += std::atol(pages.c_str());
      n.failed += std::atol(failed.c_str());
    };
    if (cells.size() >= 8) {  // a letter: all its pages, then inside set A and set B letters
      add(cells[0], cells[2], cells[3]);
      add(cells[0] + " in set A", cells[4], cells[5]);
      add(cells[0] + " in set B", cells[6], cells[7]);
    } else if (cells.size() >= 3) {
      add(cells[0], cells[1], cells[2]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Totals totals;
  if (argc >= 2 && std::string(argv[1]) == "--sum") {
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i]);
      if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[i]);
        return 2;
      }
      add_printed(in, totals);
    }
    print(totals);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: letter_soak FIRST_SEED COUNT\n       letter_soak --sum FILE...\n");
    return 2;
  }
  const auto first = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const auto count = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  run(first, count, totals);
  print(totals);
  return totals.failed == 0 ? 0 : 1;
}

#pragma once
// What the indexed reduction records of the virtual components it makes, so that
// the potentials are handed down through them without their structure texts
// being written and read back (a large circuit makes a record for every part).
#include <string>
#include <vector>

namespace brelvane::analysis {

struct VirtualMembers {
  struct Member {
    int record = -1;        // the member's virtual component by list position, or -1 for a part
    int leaf = -1;          // else the part's name in `leaves`
    bool positive = false;  // the member is written by its "∧"
    // Its record's equivalent resistance, or the part's as a structure's reading gives it.
    double resistance = 0.0;
  };
  struct Leaf {
    std::string name;
  };
  struct Range {
    int begin = -1;  // -1: the record's structure text tells its members
    int end = -1;
    char op = 0;  // '-' series, '|' parallel
  };
  std::vector<Range> ranges;  // by the records' list positions
  std::vector<Member> members;
  std::vector<Leaf> leaves;

  // The members' range of the record at this list position, nullptr for none.
  const Range* range_of(std::size_t record) const {
    return record < ranges.size() && ranges[record].begin >= 0 ? &ranges[record] : nullptr;
  }
};

}  // namespace brelvane::analysis

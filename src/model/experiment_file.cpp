#include "model/experiment_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/numbers.h"
#include "core/real.h"
#include "core/text.h"
#include "core/file_cipher.h"
#include "model/components.h"
#include "model/consistency.h"
#include "model/part_names.h"

namespace brelvane::model {

namespace {

void append_points(std::string& out, const std::vector<PointRecord>& points) {
  for (const PointRecord& p : points) {
    out += core::format_int(p.x);
    out += COORDINATE_SEPARATOR;
    out += core::format_int(p.y);
    out += POINT_TERMINATOR;
  }
}

void append_wire(std::string& out, const WireRecord& w, std::string_view separator) {
  out += w.start_terminal;
  out += separator;
  out += w.end_terminal;
  out += separator;
  append_points(out, w.points);
  out += separator;
  out += core::format_int(static_cast<std::int32_t>(w.colour));
  out += EXPERIMENT_RECORD_END;
}

void append_component(std::string& out, const ComponentRecord& c) {
  const std::string fields[] = {
      c.name,
      c.type_key,
      core::format_int(c.state),
      core::format_int(c.aux_state),
      core::format_int(c.x),
      core::format_int(c.y),
      core::format_real(c.voltage),
      core::format_real(c.resistance),
      core::format_real(c.rated_current),
      core::format_real(c.rated_voltage),
      core::format_real(c.rated_power),
      std::string(c.values_hidden ? TEXT_TRUE : TEXT_FALSE),
      core::format_int(c.probe1_x),
      core::format_int(c.probe1_y),
      core::format_int(c.probe2_x),
      core::format_int(c.probe2_y),
  };
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out += COMPONENT_FIELD_SEPARATOR;
    out += field;
    first = false;
  }
  out += EXPERIMENT_RECORD_END;
}

std::int32_t read_int(std::string_view field) { return core::truncate_to_int(core::read_number(field)); }

// Whether a whole field is a number as the writer writes it: "%d" for integers
// (within 32 bits), "%.13g" of a finite value for reals. The reader takes the
// leading number of any text, so anything else was changed after saving.
bool is_number_text(std::string_view s, bool integer) {
  std::size_t p = 0;
  auto digits = [&] {
    const std::size_t from = p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
    return p > from;
  };
  if (p < s.size() && s[p] == '-') ++p;
  if (!digits()) return false;
  if (!integer && p < s.size() && s[p] == '.' && (++p, !digits())) return false;
  if (!integer && p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    if (!digits()) return false;
  }
  if (p != s.size()) return false;
  const double value = core::read_number(s);
  return integer ? value == read_int(s) : std::isfinite(value);
}

// How one record was read.
enum class RecordRead { Read, LeftOut, OldFormat };

std::int32_t clamp_coordinate(std::int32_t v) { return std::clamp(v, -COORDINATE_LIMIT, COORDINATE_LIMIT); }

// Brings the values of a component read from a file into the ranges the rest of
// the program relies on; a value it cannot use becomes the type's default.
// True when it changed anything.
bool check_component(ComponentRecord& c) {
  const ComponentRecord before = c;
  const ComponentRecord d = make_component(c.type_key, 0, 0);
  const std::string_view type = c.type_key;

  for (std::int32_t* v : {&c.x, &c.y, &c.probe1_x, &c.probe1_y, &c.probe2_x, &c.probe2_y}) *v = clamp_coordinate(*v);

  double ComponentRecord::*const reals[] = {&ComponentRecord::voltage, &ComponentRecord::resistance,
                                            &ComponentRecord::rated_current, &ComponentRecord::rated_voltage,
                                            &ComponentRecord::rated_power};
  for (auto field : reals)
    if (!core::within_value_limit(c.*field)) c.*field = d.*field;
  auto positive = [&](double ComponentRecord::*field) {
    if (!core::is_value_in_range(c.*field)) c.*field = d.*field;
  };
  // An internal resistance is 0 (ideal) or a value in range: one of 1e-300
  // would make the bridge's products of four resistances vanish.
  auto zero_or_positive = [&](double ComponentRecord::*field) {
    if (c.*field != 0.0 && !core::is_value_in_range(c.*field)) c.*field = d.*field;
  };

  if (type == TYPE_SOURCE) {
    c.state = std::clamp(c.state, 0, 4);
    c.aux_state = std::clamp(c.aux_state, 0, 1);
    zero_or_positive(&ComponentRecord::resistance);
  } else if (type == TYPE_SWITCH) {
    c.state = std::clamp(c.state, 0, 1);
  } else if (type == TYPE_DOUBLE_THROW) {
    c.state = std::clamp(c.state, 0, 3);
  } else if (type == TYPE_LAMP) {
    c.state = std::clamp(c.state, 0, 5);
    positive(&ComponentRecord::resistance);
    positive(&ComponentRecord::rated_voltage);
  } else if (type == TYPE_RESISTOR) {
    positive(&ComponentRecord::resistance);
  } else if (type == TYPE_RESISTANCE_BOX) {
    c.resistance = std::clamp(c.resistance, 0.0, 9999.9);
    if (!core::is_positive(c.resistance)) c.resistance = 0.0;  // 0 or a value in range, as above
  } else if (type == TYPE_RHEOSTAT) {
    c.state = std::clamp(c.state, 0, 100);
    positive(&ComponentRecord::resistance);
  } else if (type == TYPE_MOTOR) {
    positive(&ComponentRecord::resistance);
    positive(&ComponentRecord::rated_voltage);
    positive(&ComponentRecord::rated_power);
  } else if (is_current_meter_type(type)) {
    if (type == TYPE_DUAL_AMMETER) c.state = std::clamp(c.state, 0, 2);
    zero_or_positive(&ComponentRecord::resistance);
    positive(&ComponentRecord::rated_current);
  } else if (is_voltmeter_type(type)) {
    if (type == TYPE_DUAL_VOLTMETER) c.state = std::clamp(c.state, 0, 2);
    zero_or_positive(&ComponentRecord::resistance);
    positive(&ComponentRecord::rated_voltage);
  } else if (type == TYPE_MULTIMETER) {
    if (c.state < 1 || c.state > 20) c.state = d.state;
    if (c.aux_state < 1 || c.aux_state > 10) c.aux_state = d.aux_state;
    positive(&ComponentRecord::resistance);
  }
  return !(c == before);
}

// The index in the parts read of each part, by the name its record gave.
using RecordNames = std::unordered_map<std::string, std::size_t>;

// Whether a component of this name and type may join the list: names are unique,
// and the source and the multimeter exist once, under their fixed names, since
// terminal ids and the analysis find them by those names.
bool fits_the_model(std::string_view name, std::string_view type_key, const RecordNames& names) {
  // A type this program does not know could not be drawn or analysed.
  if (find_component_type(type_key) == nullptr) return false;
  if (type_key == TYPE_SOURCE && name != SOURCE_NAME) return false;
  if (type_key == TYPE_MULTIMETER && name != MULTIMETER_NAME) return false;
  return !names.contains(std::string(name));
}

// Whether the fields of a component record are written as the writer writes
// them: fields 3 to 6 and 13 to 16 integers, 7 to 11 reals, 12 "真" or "假".
bool component_fields_sound(const std::vector<std::string>& f) {
  for (std::size_t i = 2; i < OLD_FORMAT_FIELD_MINIMUM; ++i) {
    const bool sound = i == 11 ? f[i] == TEXT_TRUE || f[i] == TEXT_FALSE : is_number_text(f[i], i < 6 || i > 11);
    if (!sound) return false;
  }
  return true;
}

// A component record as read, named once every record is known.
struct ReadComponent {
  ComponentRecord component;  // under the record's name until named
  bool changed = false;       // values repaired or fields not as written
};

// Reads one component record into `parts`. A record that repeats the name of
// one read before is left out.
RecordRead read_component(std::string_view record, RecordNames& by_record_name, std::vector<ReadComponent>& parts) {
  const std::vector<std::string> f = core::split_pieces(record, COMPONENT_FIELD_SEPARATOR);
  if (f.size() < OLD_FORMAT_FIELD_MINIMUM) return RecordRead::OldFormat;
  if (!fits_the_model(f[0], f[1], by_record_name)) return RecordRead::LeftOut;

  ComponentRecord c;
  c.name = f[0];
  c.type_key = f[1];
  c.state = read_int(f[2]);
  c.aux_state = read_int(f[3]);
  c.x = read_int(f[4]);
  c.y = read_int(f[5]);
  c.voltage = core::read_number(f[6]);
  c.resistance = core::read_number(f[7]);
  c.rated_current = core::read_number(f[8]);
  c.rated_voltage = core::read_number(f[9]);
  c.rated_power = core::read_number(f[10]);
  c.values_hidden = f[11] == TEXT_TRUE;
  c.probe1_x = read_int(f[12]);
  c.probe1_y = read_int(f[13]);
  c.probe2_x = read_int(f[14]);
  c.probe2_y = read_int(f[15]);
  const bool changed = check_component(c) || !component_fields_sound(f);
  by_record_name.emplace(f[0], parts.size());
  parts.push_back({std::move(c), changed});
  return RecordRead::Read;
}

// Gives every part read a name of the program's form and adds it to the list.
// In record order a part keeps the number of a name of its type's form that no
// earlier part kept; the others then get, in record order, the next numbers of
// their types' counters, as parts placed then would. A meter is "理想" exactly
// when it has no internal resistance. Where a counter has reached COUNTER_LIMIT,
// the lowest free numbers are given instead, so that every name keeps the form.
// The list then holds the parts in the order read.
void add_named(Experiment& e, std::vector<ReadComponent>& parts, TextReading& reading) {
  std::unordered_set<std::int64_t> kept;  // counter and number of every name given
  auto key = [](int counter, std::int32_t number) { return std::int64_t{counter} << 32 | number; };
  std::vector<std::size_t> unnumbered;
  auto name = [&](ReadComponent& part, std::string given) {
    if (given == part.component.name) return;
    part.component.name = std::move(given);
    part.changed = true;
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ComponentRecord& c = parts[i].component;
    const int counter = find_component_type(c.type_key)->counter;
    if (c.type_key == TYPE_SOURCE || c.type_key == TYPE_MULTIMETER) {
      e.type_counter(counter) = 1;  // a presence flag; the name was checked as read
      continue;
    }
    const std::int32_t number = name_number(c.name, c.type_key);
    if (number > 0 && kept.insert(key(counter, number)).second) {
      e.type_counter(counter) = std::max(e.type_counter(counter), number);
      name(parts[i], form_name(c, number));
    } else {
      unnumbered.push_back(i);
    }
  }
  std::unordered_map<int, std::int32_t> lowest_free;  // per counter, where numbering has reached its end
  for (const std::size_t i : unnumbered) {
    ReadComponent& part = parts[i];
    const int counter = find_component_type(part.component.type_key)->counter;
    std::int32_t& last = e.type_counter(counter);
    std::int32_t number = 0;
    if (last < COUNTER_LIMIT) {
      number = ++last;
    } else {
      // No number lies above the last: the lowest that no part has.
      std::int32_t& free = lowest_free.try_emplace(counter, 1).first->second;
      while (kept.contains(key(counter, free))) ++free;
      number = free++;
    }
    kept.insert(key(counter, number));
    name(part, form_name(part.component, number));
  }

  for (ReadComponent& part : parts) {
    if (part.changed) ++reading.records_changed;
    add_component(e, std::move(part.component));
  }
}

// A wire record as read, kept aside until every component is known.
struct ReadWire {
  WireRecord wire;
  bool free_wire = false;
  bool changed = false;  // malformed points dropped or values clamped
};

// Reads one wire record; nullopt for a record without its four fields. Malformed
// points are dropped and values out of range clamped.
std::optional<ReadWire> read_wire(std::string_view record, bool free_wire) {
  const std::vector<std::string> f =
      core::split_pieces(record, free_wire ? FREE_WIRE_FIELD_SEPARATOR : WIRE_FIELD_SEPARATOR);
  if (f.size() < 4) return std::nullopt;
  ReadWire read{{f[0], f[1], {}, 0}, free_wire, false};
  WireRecord& w = read.wire;
  bool& changed = read.changed;
  for (const std::string& piece : core::split_pieces(f[2], POINT_TERMINATOR)) {
    const std::vector<std::string> xy = core::split_pieces(piece, COORDINATE_SEPARATOR);
    changed = changed || xy.size() != 2 || !is_number_text(xy[0], true) || !is_number_text(xy[1], true);
    if (xy.size() < 2) continue;
    const PointRecord point = {read_int(xy[0]), read_int(xy[1])};
    w.points.push_back({clamp_coordinate(point.x), clamp_coordinate(point.y)});
    changed = changed || !(w.points.back() == point);
  }
  const std::int32_t colour = read_int(f[3]);
  w.colour = static_cast<std::uint32_t>(std::clamp(colour, 0, 0xFFFFFF));
  changed = changed || !is_number_text(f[3], true) || w.colour != static_cast<std::uint32_t>(colour);
  return read;
}

// Moves a wire end to the terminal of the part that the record's name gave, by
// a mark of the part's type, under the part's name in the list. An empty end
// stays empty. False for an end at no such terminal. A file's name may hold
// "左" or "右", so the ends are matched against the names read, not taken apart
// by their marks.
bool follow_to_list(std::string& end, const Experiment& e, const RecordNames& by_record_name) {
  if (end.empty()) return true;
  std::string_view name = core::drop_last_char(end);  // less a mark of one character, then of two
  for (int mark_chars = 1; mark_chars <= 2 && !name.empty(); ++mark_chars, name = core::drop_last_char(name)) {
    const auto found = by_record_name.find(std::string(name));
    if (found == by_record_name.end()) continue;
    const ComponentRecord& part = e.component_list[found->second];
    const auto marks = terminal_marks(part.type_key);
    if (std::find(marks.begin(), marks.end(), std::string_view(end).substr(name.size())) == marks.end()) continue;
    if (part.name != name) end.replace(0, name.size(), part.name);
    return true;
  }
  return false;
}

// The records of GBK text that follows a zero byte: the rest of the record the
// zero byte is in, then each further one. The text may be any bytes, so it is
// walked a character at a time, a byte from 0x81 up leading a two-byte one.
std::int32_t records_in_gbk(std::string_view gbk) {
  const std::optional<std::string> end = core::utf8_to_gbk(EXPERIMENT_RECORD_END);
  std::int32_t records = 1;
  for (std::size_t i = 0; i < gbk.size();) {
    const std::size_t length = static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size() ? 2 : 1;
    // A record end starts another record unless the text ends with it.
    if (end && gbk.substr(i, length) == *end && i + length < gbk.size()) ++records;
    i += length;
  }
  return records;
}

}  // namespace

std::string serialize_experiment(const Experiment& e) {
  std::string out;
  for (const ComponentRecord& c : e.component_list) append_component(out, c);
  for (const WireRecord& w : e.wire_list) append_wire(out, w, WIRE_FIELD_SEPARATOR);
  for (const WireRecord& w : e.free_wire_list) append_wire(out, w, FREE_WIRE_FIELD_SEPARATOR);
  return out;
}

TextReading parse_experiment_text(Experiment& e, std::string_view text) {
  e.component_list.clear();
  e.wire_list.clear();
  e.free_wire_list.clear();
  e.motor_list.clear();
  e.type_counters.fill(0);
  e.source_emf = 0.0;
  e.source_internal_resistance = 0.0;
  e.multimeter_index = 0;

  TextReading reading;
  RecordNames by_record_name;
  std::vector<ReadComponent> parts;
  std::vector<ReadWire> wires;
  for (const std::string& record : core::split_pieces(text, EXPERIMENT_RECORD_END)) {
    RecordRead read = RecordRead::LeftOut;  // a piece of no kind is no record the writer wrote
    if (record.find(COMPONENT_FIELD_SEPARATOR) != std::string::npos) {
      read = read_component(record, by_record_name, parts);
    } else if (record.find(WIRE_FIELD_SEPARATOR) != std::string::npos ||
               record.find(FREE_WIRE_FIELD_SEPARATOR) != std::string::npos) {
      const bool free_wire = record.find(WIRE_FIELD_SEPARATOR) == std::string::npos;
      std::optional<ReadWire> wire = read_wire(record, free_wire);
      if (wire) {
        wires.push_back(std::move(*wire));
        continue;  // counted once the components are known
      }
    }
    if (read == RecordRead::OldFormat) {
      reading.old_format = true;
      break;
    }
    if (read == RecordRead::LeftOut) ++reading.records_left_out;
  }
  add_named(e, parts, reading);
  // A wire follows its parts to their names in the list and is held to the
  // model's own rules: one that could not be followed or drawn, or whose end
  // names a terminal no component has (its component was left out, or never
  // was), is left out rather than hanging in empty space.
  for (ReadWire& read : wires) {
    if (!follow_to_list(read.wire.start_terminal, e, by_record_name) ||
        !follow_to_list(read.wire.end_terminal, e, by_record_name) ||
        !wire_problems(e, read.wire, read.free_wire).empty()) {
      ++reading.records_left_out;
      continue;
    }
    if (read.changed) ++reading.records_changed;
    (read.free_wire ? e.free_wire_list : e.wire_list).push_back(std::move(read.wire));
  }
  return reading;
}

std::optional<std::string> encode_experiment_file(std::string_view text) {
  if (text.empty()) return std::string();
  const std::optional<std::string> gbk = core::utf8_to_gbk(text);
  const std::optional<std::string> password = core::utf8_to_gbk(EXPERIMENT_FILE_PASSWORD);
  if (!gbk || !password) return std::nullopt;
  std::string bytes = core::encipher_file_data(*gbk, *password);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

std::optional<std::string> decode_experiment_file(std::string_view bytes, std::int32_t* records_cut) {
  if (records_cut != nullptr) *records_cut = 0;
  if (bytes.empty()) return std::string();
  const std::optional<std::string> password = core::utf8_to_gbk(EXPERIMENT_FILE_PASSWORD);
  if (!password) return std::nullopt;
  std::string gbk = core::decipher_file_data(bytes, *password);
  if (gbk.empty()) return std::nullopt;
  const std::size_t zero = gbk.find('\0');
  std::optional<std::string> text = core::gbk_to_utf8(std::string_view(gbk).substr(0, zero));
  if (text && zero != std::string::npos) {
    // The record that the zero byte cut short would read as another one.
    const std::size_t last_end = text->rfind(EXPERIMENT_RECORD_END);
    text->resize(last_end == std::string::npos ? 0 : last_end + EXPERIMENT_RECORD_END.size());
    if (records_cut != nullptr) *records_cut = records_in_gbk(std::string_view(gbk).substr(zero + 1));
  }
  return text;
}

}  // namespace brelvane::model

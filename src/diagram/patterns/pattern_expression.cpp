/*
 * Turns the formulas of the pattern tables into expression trees and evaluates them against a
 * Scope. Lexer cuts a source into numbers, quoted texts, names and operators, folding typographic
 * operator forms into their ASCII ones; Parser builds an Expr by recursive descent with the
 * precedence or, and, not, comparison, sum, product, unary minus, primary. When an ExprPool is
 * given, equal operand lists are stored once and shared between trees. Evaluator walks a tree,
 * asking the Scope for names, sizes and relations; a failure yields 0 and keeps the first message,
 * so callers must test the error string. check_calls checks call names and argument counts against
 * the builtin table.
 */
#include "diagram/patterns/pattern_expression.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cctype>
#include <cmath>
#include <utility>

#include "analysis/node_texts.h"
#include "analysis/virtual_components.h"
#include "diagram/node_utilities.h"

namespace brelvane::diagram::patterns {

namespace {

// Name and Text tokens view the source text, so a token is only good while that text lives; an Op
// token views the canonical spelling from OPERATORS, or the source for a lone "<" or ">".
struct Token {
  enum class Kind { End, Number, Text, Name, Op };
  Kind kind = Kind::End;
  std::string_view text;  // within the source, or an operator's own spelling
  double number = 0.0;
};

// Operators as the tables write them; the typographic forms are aliases.
struct OpSpelling {
  std::string_view spelling;
  std::string_view op;
};
// "<" and ">" alone are absent: next() takes them only after this table fails, so "<=" and ">="
// are never split. The first spelling that matches wins.
constexpr std::array<OpSpelling, 16> OPERATORS{{{"<=", "<="},
                                               {">=", ">="},
                                               {"!=", "!="},
                                               {"≠", "!="},
                                               {"≤", "<="},
                                               {"≥", ">="},
                                               {"−", "-"},
                                               {"·", "*"},
                                               {"(", "("},
                                               {")", ")"},
                                               {",", ","},
                                               {"+", "+"},
                                               {"-", "-"},
                                               {"*", "*"},
                                               {"/", "/"},
                                               {"=", "="}}};

// The bytes that begin an operator's spelling, so that most characters are
// told from operators by one look.
constexpr std::array<bool, 256> OPERATOR_STARTS = [] {
  // Only the first byte of each spelling is marked; several multibyte spellings share a lead byte,
  // so next() still compares whole spellings.
  std::array<bool, 256> starts{};
  for (const OpSpelling& op : OPERATORS) starts[static_cast<unsigned char>(op.spelling.front())] = true;
  return starts;
}();

// ASCII letters whatever the locale; every byte of a multibyte character.
bool is_name_start(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
// Digits may follow the first character, so "w1" is one name while "1w" lexes as the number 1 and
// then the name "w".
bool is_name_char(unsigned char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

class Lexer {
 public:
  explicit Lexer(std::string_view source) : source_(source) {}

  // Returns true with an End token at the end of input, and false with `error` set on input it
  // cannot read; leading whitespace is skipped first.
  bool next(Token& token, std::string& error) {
    while (pos_ < source_.size() && std::isspace(static_cast<unsigned char>(source_[pos_]))) ++pos_;
    token = Token{};
    if (pos_ >= source_.size()) return true;
    const std::string_view rest = source_.substr(pos_);
    // Operators are tried before names because name bytes include every byte at or above 0x80; a
    // multibyte name that only shares an operator's lead byte falls through to the name branch.
    if (OPERATOR_STARTS[static_cast<unsigned char>(rest.front())]) {
      for (const OpSpelling& op : OPERATORS) {
        if (op.spelling.front() == rest.front() && rest.starts_with(op.spelling)) {
          token.kind = Token::Kind::Op;
          token.text = op.op;
          pos_ += op.spelling.size();
          return true;
        }
      }
    }
    // A lone "<" or ">", once the table has ruled out "<=" and ">=".
    if (rest.starts_with("<") || rest.starts_with(">")) {
      token.kind = Token::Kind::Op;
      token.text = rest.substr(0, 1);
      ++pos_;
      return true;
    }
    const auto c = static_cast<unsigned char>(rest[0]);
    // '.' starts a number, so ".5" reads as 0.5; "-3" never arrives here because "-" is an
    // operator, and parse_unary negates the 3.
    if (std::isdigit(c) || c == '.') {
      double value = 0.0;
      // from_chars reads the longest number it can and stops there, e.g. "2.5w" gives 2.5 and
      // leaves "w" for the next call.
      const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
      if (ec != std::errc{}) {
        error = "bad number at " + std::string(rest);
        return false;
      }
      token.kind = Token::Kind::Number;
      token.number = value;
      pos_ += static_cast<std::size_t>(end - rest.data());
      return true;
    }
    // No escapes: a text runs to the next double quote, and the token holds it without the quotes.
    if (c == '"') {
      const std::size_t close = rest.find('"', 1);
      if (close == std::string_view::npos) {
        error = "unclosed text";
        return false;
      }
      token.kind = Token::Kind::Text;
      token.text = rest.substr(1, close - 1);
      pos_ += close + 1;
      return true;
    }
    if (is_name_start(c)) {
      std::size_t n = 0;
      // For example "a≤b" gives the name "a", then the operator "<=", then the name "b".
      while (n < rest.size() && is_name_char(static_cast<unsigned char>(rest[n]))) {
        // A typographic operator ends a name even without a space before it;
        // each begins with a byte above ASCII.
        if (static_cast<unsigned char>(rest[n]) >= 0x80 && OPERATOR_STARTS[static_cast<unsigned char>(rest[n])]) {
          // Only multibyte spellings are looked for here; ASCII operator bytes are not name
          // characters, so the loop condition already stops at them.
          bool op = false;
          for (const OpSpelling& s : OPERATORS)
            op = op || (s.spelling.size() > 1 && s.spelling.front() == rest[n] && rest.substr(n).starts_with(s.spelling));
          if (op) break;
        }
        ++n;
      }
      token.kind = Token::Kind::Name;
      token.text = rest.substr(0, n);
      pos_ += n;
      return true;
    }
    error = "unexpected character in " + std::string(rest);
    return false;
  }

 private:
  std::string_view source_;
  std::size_t pos_ = 0;
};

class Parser {
 public:
  // Reading the first token here keeps current_ on the token each parse step looks at next.
  Parser(std::string_view source, std::string& error, ExprPool* pool) : lexer_(source), error_(error), pool_(pool) {
    advance();
  }

  // The whole source must be one expression: in "1 2" the second number is left over and makes an
  // error.
  std::optional<Expr> parse_all() {
    Expr e = parse_or();
    if (error_.empty() && current_.kind != Token::Kind::End) error_ = "unexpected '" + std::string(current_.text) + "'";
    if (!error_.empty()) return std::nullopt;
    return e;
  }

 private:
  // Once an error is set, current_ stays End, so every loop ends and the partly built tree is
  // dropped by parse_all.
  void advance() {
    if (!error_.empty()) {
      current_ = Token{};
      return;
    }
    lexer_.next(current_, error_);
  }
  bool at_op(std::string_view op) const { return current_.kind == Token::Kind::Op && current_.text == op; }
  bool at_word(std::string_view word) const { return current_.kind == Token::Kind::Name && current_.text == word; }

  // Takes the operands' contents.
  ExprArgs operands(std::span<Expr> args) {
    // Without a pool, as from the pool-less parse_expression, each list gets its own storage.
    return pool_ != nullptr ? pool_->share(args) : ExprArgs(args);
  }
  Expr binary(std::string_view op, Expr a, Expr b) {
    Expr e;
    e.kind = Expr::Kind::Binary;
    e.text = op;
    Expr args[] = {std::move(a), std::move(b)};
    e.args = operands(args);
    return e;
  }
  Expr unary(std::string_view op, Expr a) {
    Expr e;
    e.kind = Expr::Kind::Unary;
    e.text = op;
    Expr args[] = {std::move(a)};
    e.args = operands(args);
    return e;
  }

  // Each level loops, so chains group to the left: "a or b or c" is (a or b) or c.
  Expr parse_or() {
    Expr left = parse_and();
    while (error_.empty() && at_word("or")) {
      advance();
      left = binary("or", std::move(left), parse_and());
    }
    return left;
  }
  Expr parse_and() {
    Expr left = parse_not();
    while (error_.empty() && at_word("and")) {
      advance();
      left = binary("and", std::move(left), parse_not());
    }
    return left;
  }
  // "not" binds more loosely than comparison, so "not a = b" is not (a = b); the recursion accepts
  // "not not x".
  Expr parse_not() {
    if (at_word("not")) {
      advance();
      return unary("not", parse_not());
    }
    return parse_comparison();
  }
  // One comparison at most: in "a < b < c" the second "<" is left over and parse_all reports it.
  Expr parse_comparison() {
    Expr left = parse_sum();
    for (std::string_view op : {"=", "!=", "<", ">", "<=", ">="}) {
      if (error_.empty() && at_op(op)) {
        advance();
        return binary(op, std::move(left), parse_sum());
      }
    }
    return left;
  }
  // Left grouping: "8 - 3 - 2" is (8 - 3) - 2 = 3.
  Expr parse_sum() {
    Expr left = parse_product();
    while (error_.empty() && (at_op("+") || at_op("-"))) {
      const std::string_view op = current_.text;
      advance();
      left = binary(op, std::move(left), parse_product());
    }
    return left;
  }
  Expr parse_product() {
    Expr left = parse_unary();
    while (error_.empty() && (at_op("*") || at_op("/"))) {
      const std::string_view op = current_.text;
      advance();
      left = binary(op, std::move(left), parse_unary());
    }
    return left;
  }
  // Unary minus binds more tightly than product: "-a * b" is (-a) * b.
  Expr parse_unary() {
    if (at_op("-")) {
      advance();
      return unary("-", parse_unary());
    }
    return parse_primary();
  }
  Expr parse_primary() {
    Expr e;
    switch (current_.kind) {
      case Token::Kind::Number:
        e.kind = Expr::Kind::Number;
        e.number = current_.number;
        advance();
        return e;
      case Token::Kind::Text:
        e.kind = Expr::Kind::Text;
        e.text = current_.text;
        advance();
        return e;
      case Token::Kind::Name:
        e.kind = Expr::Kind::Name;
        e.text = current_.text;
        advance();
        // A name directly followed by "(" becomes a call; "f()" with no arguments parses, and
        // argument counts are left to check_calls.
        if (at_op("(")) {
          e.kind = Expr::Kind::Call;
          advance();
          std::vector<Expr> args;
          if (!at_op(")")) {
            args.push_back(parse_or());
            while (error_.empty() && at_op(",")) {
              advance();
              args.push_back(parse_or());
            }
          }
          e.args = operands(args);
          expect(")");
        }
        return e;
      case Token::Kind::Op:
        if (at_op("(")) {
          advance();
          e = parse_or();
          expect(")");
          return e;
        }
        break;
      case Token::Kind::End:
        break;
    }
    // Reached for a missing operand or a stray token, e.g. "1 +" gives "expression ends early".
    if (error_.empty()) error_ = current_.kind == Token::Kind::End ? "expression ends early" : "unexpected '" + std::string(current_.text) + "'";
    return e;
  }
  void expect(std::string_view op) {
    if (!error_.empty()) return;
    if (!at_op(op)) {
      error_ = "expected '" + std::string(op) + "'";
      return;
    }
    advance();
  }

  Lexer lexer_;
  Token current_;
  std::string& error_;
  ExprPool* pool_;
};

// check_calls enforces these counts; Evaluator::call reads arguments by position and assumes them.
struct Builtin {
  std::string_view name;
  int min_args;
  int max_args;
};
constexpr std::array<Builtin, 10> BUILTINS{{{"far", 1, 1},
                                           {"comp", 1, 1},
                                           {"w", 1, 1},
                                           {"h", 1, 1},
                                           {"max", 2, 3},
                                           {"max5", 2, 5},
                                           {"T", 1, 1},
                                           {"if", 3, 3},
                                           {"holds", 1, 1},
                                           {"together", 2, 2}}};

float as_float(double v) { return static_cast<float>(v); }

// Errors do not stop evaluation: fail() returns 0 and keeps only the first message.
class Evaluator {
 public:
  Evaluator(const Scope& scope, std::string& error) : scope_(scope), error_(error) {}

  Value eval(const Expr& e) {
    switch (e.kind) {
      case Expr::Kind::Number:
        return Value::of(e.number);
      case Expr::Kind::Text:
        return Value::of(e.text);
      case Expr::Kind::Name: {
        // An unbound name is an error, not a default of 0 supplied by the scope.
        std::optional<Value> v = scope_.name(e.text);
        if (!v) return fail("unknown name " + e.text);
        return *v;
      }
      case Expr::Kind::Unary: {
        const Value a = eval(e.args[0]);
        // "not" gives 1 or 0 from truthy(); any other unary operator is minus and needs a number.
        if (e.text == "not") return Value::of(a.truthy() ? 0.0 : 1.0);
        return Value::of(-number(a));
      }
      case Expr::Kind::Binary:
        return binary(e);
      case Expr::Kind::Call:
        return call(e);
    }
    return Value::of(0.0);
  }

 private:
  Value fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return Value::of(0.0);
  }
  double number(const Value& v) {
    if (v.is_text) fail("text '" + v.text + "' where a number belongs");
    return v.number;
  }
  std::string text(const Value& v) {
    if (!v.is_text) fail("number where a text belongs");
    return v.text;
  }

  Value binary(const Expr& e) {
    const std::string& op = e.text;
    // "and" and "or" short-circuit: the right side is not evaluated, nor can it fail, once the
    // left decides; both give 1 or 0.
    if (op == "and") {
      if (!eval(e.args[0]).truthy()) return Value::of(0.0);
      return Value::of(eval(e.args[1]).truthy() ? 1.0 : 0.0);
    }
    if (op == "or") {
      if (eval(e.args[0]).truthy()) return Value::of(1.0);
      return Value::of(eval(e.args[1]).truthy() ? 1.0 : 0.0);
    }
    const Value a = eval(e.args[0]);
    const Value b = eval(e.args[1]);
    // "+" joins texts when either side is one; text() reports the other side if it is a number.
    if (op == "+" && (a.is_text || b.is_text)) return Value::of(text(a) + text(b));
    // Equality works on two texts or two numbers; mixing them fails and counts as unequal.
    if (op == "=" || op == "!=") {
      bool equal = false;
      if (a.is_text != b.is_text)
        fail("comparing a text with a number");
      else
        equal = a.is_text ? a.text == b.text : a.number == b.number;
      return Value::of((op == "=") == equal ? 1.0 : 0.0);
    }
    const double x = number(a);
    const double y = number(b);
    if (op == "+") return Value::of(x + y);
    if (op == "-") return Value::of(x - y);
    if (op == "*") return Value::of(x * y);
    // The divisor is not checked, so dividing by zero gives the floating-point infinity or NaN
    // without an error.
    if (op == "/") return Value::of(x / y);
    if (op == "<") return Value::of(x < y ? 1.0 : 0.0);
    if (op == ">") return Value::of(x > y ? 1.0 : 0.0);
    if (op == "<=") return Value::of(x <= y ? 1.0 : 0.0);
    if (op == ">=") return Value::of(x >= y ? 1.0 : 0.0);
    return fail("unknown operator " + op);
  }

  Value call(const Expr& e) {
    const std::string& f = e.text;
    // "if" evaluates only the branch it chooses, so a failing formula in the other branch raises
    // nothing.
    if (f == "if") return eval(e.args[0]).truthy() ? eval(e.args[1]) : eval(e.args[2]);
    std::vector<Value> args;
    args.reserve(e.args.size());
    // Every other function evaluates all its arguments before looking at its name.
    for (const Expr& a : e.args) args.push_back(eval(a));
    if (f == "far") return Value::of(analysis::partner_terminal_name(text(args[0])));
    if (f == "comp") return Value::of(analysis::part_name_of(text(args[0])));
    if (f == "w") return Value::of(scope_.layout_width(text(args[0])));
    if (f == "h") return Value::of(scope_.layout_height(text(args[0])));
    if (f == "holds") return Value::of(scope_.holds(text(args[0])) ? 1.0 : 0.0);
    if (f == "together") return Value::of(scope_.together(text(args[0]), text(args[1])) ? 1.0 : 0.0);
    if (f == "T") return Value::of(std::trunc(number(args[0])));
    // Sizes are 32-bit reals: each argument is rounded before the comparison,
    // and the first of equal values wins.
    if (f == "max") {
      float best = as_float(number(args[0]));
      for (std::size_t i = 1; i < args.size(); ++i) best = analysis::max_float(best, as_float(number(args[i])));
      return Value::of(best);
    }
    if (f == "max5") {
      std::array<float, 5> v{};
      // Missing arguments stay 0.0f and still take part, so max5(-2, -3) compares them with three
      // zeros.
      for (std::size_t i = 0; i < args.size(); ++i) v[i] = as_float(number(args[i]));
      return Value::of(max_of_five(v[0], v[1], v[2], v[3], v[4]));
    }
    return fail("unknown function " + f);
  }

  const Scope& scope_;
  std::string& error_;
};

}  // namespace

namespace {

// Operands are compared one level deep: their own operands are already shared
// lists when they come from the same pool.
std::size_t hash_of(std::span<const Expr> args) {
  // The operands' own operand lists are hashed by address, not content: the pool makes equal lists
  // share storage, so equal addresses stand for equal content.
  std::uint64_t h = args.size();
  for (const Expr& e : args) {
    for (std::uint64_t part : {static_cast<std::uint64_t>(e.kind), std::bit_cast<std::uint64_t>(e.number),
                               static_cast<std::uint64_t>(std::hash<std::string>{}(e.text)),
                               static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(e.args.begin()))})
      h = (h ^ part) * 0x9e3779b97f4a7c15u;
  }
  return static_cast<std::size_t>(h ^ (h >> 32));
}

bool same(std::span<const Expr> a, std::span<const Expr> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Expr& x, const Expr& y) {
    // Numbers compare by their bits, so 0.0 and -0.0 count as different and a NaN matches the same
    // NaN.
    return x.kind == y.kind && std::bit_cast<std::uint64_t>(x.number) == std::bit_cast<std::uint64_t>(y.number) &&
           x.text == y.text && x.args.begin() == y.args.begin();
  });
}

}  // namespace

// Open addressing with linear probing; the slot count is a power of two (1024 at first, then
// doubling), so masking the hash gives a slot.
ExprArgs ExprPool::share(std::span<Expr> args) {
  if (args.empty()) return {};
  // Keeps the load at or below three quarters: an empty table grows to 1024 slots on the first
  // call, and with 768 lists stored the next call doubles it to 2048.
  if (4 * (used_ + 1) > 3 * slots_.size()) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(1024, 2 * slots_.size())));
    for (Slot& slot : old) {
      if (slot.list.empty()) continue;
      // Stored hashes are reused, so rehashing evaluates nothing; moving keeps each list's
      // storage, and so its address.
      std::size_t i = slot.hash & (slots_.size() - 1);
      while (!slots_[i].list.empty()) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = std::move(slot);
    }
  }
  const std::size_t hash = hash_of(args);
  std::size_t i = hash & (slots_.size() - 1);
  // An empty slot ends the probe, so lists are never removed and every chain stays unbroken.
  for (; !slots_[i].list.empty(); i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].hash == hash && same(args, {slots_[i].list.begin(), slots_[i].list.end()})) return slots_[i].list;
  }
  // The list is stored once and its handle returned, so later equal lists get the same begin()
  // address that hash_of and same() compare.
  slots_[i] = Slot{hash, ExprArgs(args)};
  ++used_;
  return slots_[i].list;
}

// Linear search over the bindings in the order first set; setting a bound name again replaces its
// value in place.
void BoundScope::set(std::string_view name, Value value) {
  for (auto& [n, v] : bound_) {
    if (n == name) {
      v = std::move(value);
      return;
    }
  }
  bound_.emplace_back(std::string(name), std::move(value));
}

// nullopt for an unbound name, which Evaluator reports as "unknown name".
std::optional<Value> BoundScope::name(std::string_view name) const {
  for (const auto& [n, v] : bound_)
    if (n == name) return v;
  return std::nullopt;
}

// Clears `error` first, so an error found by an earlier call never carries over.
std::optional<Expr> parse_expression(std::string_view source, std::string& error) {
  error.clear();
  Parser parser(source, error, nullptr);
  return parser.parse_all();
}

// Equal operand lists across every formula parsed with the same pool share storage.
std::optional<Expr> parse_expression(std::string_view source, std::string& error, ExprPool& pool) {
  error.clear();
  Parser parser(source, error, &pool);
  return parser.parse_all();
}

Value evaluate(const Expr& expr, const Scope& scope, std::string& error) {
  Evaluator evaluator(scope, error);
  return evaluator.eval(expr);
}

// A text result becomes 0 with an error, unless evaluation already failed, whose message is kept.
double evaluate_number(const Expr& expr, const Scope& scope, std::string& error) {
  const Value v = evaluate(expr, scope, error);
  if (v.is_text) {
    if (error.empty()) error = "text where a number belongs";
    return 0.0;
  }
  return v.number;
}

// A number result becomes an empty text with an error, keeping any earlier message.
std::string evaluate_text(const Expr& expr, const Scope& scope, std::string& error) {
  Value v = evaluate(expr, scope, error);
  if (!v.is_text) {
    if (error.empty()) error = "number where a text belongs";
    return {};
  }
  return std::move(v.text);
}

// Appends to `names` in reading order, each once, skipping names already there; called function
// names and texts are not collected.
void collect_names(const Expr& expr, std::vector<std::string>& names) {
  if (expr.kind == Expr::Kind::Name && std::find(names.begin(), names.end(), expr.text) == names.end())
    names.push_back(expr.text);
  for (const Expr& a : expr.args) collect_names(a, names);
}

namespace {

// The first call, in reading order, of a function that the language does not
// have (`known` false) or with the wrong number of arguments.
const Expr* first_unsound_call(const Expr& expr, bool& known) {
  // Pre-order: a call is judged before its arguments, and `known` is set again at each call, so on
  // return it describes the call returned.
  if (expr.kind == Expr::Kind::Call) {
    const auto it = std::find_if(BUILTINS.begin(), BUILTINS.end(), [&](const Builtin& b) { return b.name == expr.text; });
    known = it != BUILTINS.end();
    const int n = static_cast<int>(expr.args.size());
    // When the name is unknown, the short-circuit keeps `it`, the end iterator, from being read.
    if (!known || n < it->min_args || n > it->max_args) return &expr;
  }
  for (const Expr& a : expr.args)
    if (const Expr* unsound = first_unsound_call(a, known)) return unsound;
  return nullptr;
}

}  // namespace

// Empty when every call is sound; e.g. "max(1)" gives "wrong number of arguments to max" and
// "foo(1)" gives "unknown function foo".
std::string check_calls(const Expr& expr) {
  bool known = true;
  const Expr* unsound = first_unsound_call(expr, known);
  if (unsound == nullptr) return {};
  return (known ? "wrong number of arguments to " : "unknown function ") + unsound->text;
}

}  // namespace brelvane::diagram::patterns

#pragma once
// The small expression language of the pattern tables: texts and reals, names
// bound by the matcher or the drawer, a few functions. Parsed once when the
// tables load; evaluated against a scope for every try.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/patterns/shared_list.h"

namespace brelvane::diagram::patterns {

// A text or a real; conditions are reals, 0 for false.
struct Value {
  bool is_text = false;
  double number = 0.0;
  std::string text;

  static Value of(double n) { return Value{false, n, {}}; }
  static Value of(std::string t) { return Value{true, 0.0, std::move(t)}; }
  bool truthy() const { return is_text ? !text.empty() : number != 0.0; }
};

struct Expr;
using ExprArgs = SharedList<Expr>;  // the operands of an expression

struct Expr {
  enum class Kind { Number, Text, Name, Call, Unary, Binary };
  Kind kind = Kind::Number;
  double number = 0.0;
  std::string text;  // the literal, the name, the function or the operator
  ExprArgs args;
};

// Expression lists already made (operands, a step's coordinates), so that equal
// sub-trees parsed through one pool are one tree: the tables write the same
// terms (w(comp(n1○)), far(n1○)) in many formulas.
class ExprPool {
 public:
  // The list equal to these operands, made from them (taking their contents)
  // when the pool has none.
  ExprArgs share(std::span<Expr> args);

 private:
  struct Slot {
    std::size_t hash = 0;
    ExprArgs list;  // empty: a free slot
  };
  // Open addressing over a power-of-two table, kept at most three quarters
  // full: a probe or two finds most lists.
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// What an expression sees besides its built-in functions (far, comp, max, max5,
// T, if, and the operators): the bound names and the services of a run.
class Scope {
 public:
  virtual ~Scope() = default;
  virtual std::optional<Value> name(std::string_view name) const = 0;
  // Layout sizes of a part name (1 for a real component).
  virtual double layout_width(std::string_view) const { return 1.0; }
  virtual double layout_height(std::string_view) const { return 1.0; }
  // Whether the node being tried holds the id; whether some node holds both.
  virtual bool holds(std::string_view) const { return false; }
  virtual bool together(std::string_view, std::string_view) const { return false; }
};

// A scope of bound names, later bindings of a name replacing earlier ones.
class BoundScope : public Scope {
 public:
  void set(std::string_view name, Value value);
  void set(std::string_view name, double number) { set(name, Value::of(number)); }
  void set_text(std::string_view name, std::string text) { set(name, Value::of(std::move(text))); }
  std::optional<Value> name(std::string_view name) const override;

 private:
  std::vector<std::pair<std::string, Value>> bound_;
};

// Parses the whole text; on failure returns nothing and says why in `error`.
std::optional<Expr> parse_expression(std::string_view source, std::string& error);
std::optional<Expr> parse_expression(std::string_view source, std::string& error, ExprPool& pool);

// Evaluates; a name the scope does not know, or a text where a real belongs,
// sets `error` and yields 0.
Value evaluate(const Expr& expr, const Scope& scope, std::string& error);
double evaluate_number(const Expr& expr, const Scope& scope, std::string& error);
std::string evaluate_text(const Expr& expr, const Scope& scope, std::string& error);

// Every name the expression reads (functions excluded), once each.
void collect_names(const Expr& expr, std::vector<std::string>& names);
// The first call of a function that the language does not have, or of one with
// the wrong number of arguments; empty when all are sound.
std::string check_calls(const Expr& expr);

}  // namespace brelvane::diagram::patterns

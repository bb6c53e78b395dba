#include "data/FormulaExpression.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "kvl/data/Format.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr std::string_view kRootSign = "\xE2\x88\x9A";  // √ in UTF-8

}  // namespace

// Recursive descent over the text, emitting postfix code and tracking the stack depth it needs.
class FormulaExpression::Parser {
 public:
  Parser(std::string_view text, std::span<const std::string_view> placeholders,
         FormulaExpression& out)
      : text_(text), placeholders_(placeholders), out_(out) {}

  bool Run(std::string& error) {
    if (!Sum(0)) return Fail(error);
    SkipBlanks();
    if (pos_ < text_.size()) {
      error_ = text_[pos_] == ')' ? "Unbalanced parentheses: ')' at " + std::to_string(pos_)
                                  : "Excess operand at " + std::to_string(pos_);
      return Fail(error);
    }
    return true;
  }

 private:
  bool Fail(std::string& error) {
    error = error_.empty() ? "Malformed formula" : error_;
    return false;
  }
  bool Error(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }
  bool Peek(char c) {
    SkipBlanks();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  // The next word of letters, lower-cased, without consuming it.
  std::string PeekWord() {
    SkipBlanks();
    std::string word;
    for (size_t i = pos_; i < text_.size() && IsLetter(text_[i]); ++i) word += Lower(text_[i]);
    return word;
  }

  void Emit(Code code, int pops, int pushes) {
    depth_ += pushes - pops;
    if (depth_ > out_.stackSize_) out_.stackSize_ = depth_;
    out_.program_.push_back({code});
  }
  void EmitNumber(double value) {
    Emit(Code::Number, 0, 1);
    out_.program_.back().number = value;
  }

  // sum := [sign] product (("+" | "-") product)*
  bool Sum(int nesting) {
    if (nesting > kMaxDepth) return Error("Formula nested too deeply");
    bool negate = false;
    if (Peek('+') || Peek('-')) negate = text_[pos_++] == '-';
    if (!Product(nesting)) return false;
    if (negate) Emit(Code::Negate, 1, 1);
    while (Peek('+') || Peek('-')) {
      const Code code = text_[pos_++] == '+' ? Code::Add : Code::Subtract;
      if (!Product(nesting)) return false;
      Emit(code, 2, 1);
    }
    return true;
  }

  // product := logarithm (("*" | "/") logarithm)*
  bool Product(int nesting) {
    if (!Logarithm(nesting)) return false;
    while (Peek('*') || Peek('/')) {
      const Code code = text_[pos_++] == '*' ? Code::Multiply : Code::Divide;
      if (!Logarithm(nesting)) return false;
      Emit(code, 2, 1);
    }
    return true;
  }

  // logarithm := power ("log" power)*
  bool Logarithm(int nesting) {
    if (!Power(nesting)) return false;
    while (PeekWord() == "log") {
      pos_ += 3;
      if (!Power(nesting)) return false;
      Emit(Code::Log, 2, 1);
    }
    return true;
  }

  // power := primary ["^" power]
  bool Power(int nesting) {
    if (!Primary(nesting)) return false;
    if (!Peek('^')) return true;
    ++pos_;
    if (nesting + 1 > kMaxDepth) return Error("Formula nested too deeply");
    if (!Power(nesting + 1)) return false;
    Emit(Code::Power, 2, 1);
    return true;
  }

  bool Primary(int nesting) {
    SkipBlanks();
    if (pos_ >= text_.size()) return Error("Missing operand at the end");
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      if (!Sum(nesting + 1)) return false;
      if (!Peek(')'))
        return Error("Unbalanced parentheses: ')' expected at " + std::to_string(pos_));
      ++pos_;
      return true;
    }
    if (IsDigit(c) || c == '.') return Number();
    if (c == '[') return Placeholder();
    if (text_.substr(pos_, kRootSign.size()) == kRootSign) {
      pos_ += kRootSign.size();
      return Function(Code::Sqrt, "\xE2\x88\x9A", nesting);
    }
    if (IsLetter(c)) return Word(nesting);
    return Error(KVL::Format("Unknown token '{0}' at {1}", text_.substr(pos_, 1), pos_));
  }

  bool Number() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    if (pos_ - start == 1 && text_[start] == '.')
      return Error("Unknown token '.' at " + std::to_string(start));
    // An exponent only when digits follow the letter (and its sign): "2e" leaves the e.
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      size_t digits = pos_ + 1;
      if (digits < text_.size() && (text_[digits] == '+' || text_[digits] == '-')) ++digits;
      if (digits < text_.size() && IsDigit(text_[digits])) {
        pos_ = digits;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
    if (ec != std::errc() || end != text_.data() + pos_ || !std::isfinite(value)) {
      return Error("Bad number '" + std::string(text_.substr(start, pos_ - start)) + "'");
    }
    EmitNumber(value);
    return true;
  }

  bool Placeholder() {
    const size_t close = text_.find(']', pos_);
    if (close != std::string_view::npos) {
      const std::string_view name = text_.substr(pos_, close - pos_ + 1);
      for (size_t i = 0; i < placeholders_.size() && i < 64; ++i) {
        if (placeholders_[i] != name) continue;
        Emit(Code::Slot, 0, 1);
        out_.program_.back().slot = static_cast<uint16_t>(i);
        out_.usedSlots_ |= uint64_t{1} << i;
        pos_ = close + 1;
        return true;
      }
    }
    return Error(KVL::Format(
        "Unknown token '{0}' at {1}",
        text_.substr(pos_, close == std::string_view::npos ? 1 : close - pos_ + 1), pos_));
  }

  bool Word(int nesting) {
    const size_t start = pos_;
    std::string word;
    while (pos_ < text_.size() && IsLetter(text_[pos_])) word += Lower(text_[pos_++]);
    if (word == "pi" || word == "e") {
      EmitNumber(word == "pi" ? std::numbers::pi : std::numbers::e);
      return true;
    }
    static constexpr struct {
      std::string_view name;
      Code code;
    } kFunctions[] = {{"sqrt", Code::Sqrt}, {"sin", Code::Sin}, {"cos", Code::Cos},
                      {"tg", Code::Tg},     {"ctg", Code::Ctg}, {"sh", Code::Sh},
                      {"ch", Code::Ch},     {"th", Code::Th},   {"exp", Code::Exp},
                      {"abs", Code::Abs}};
    for (const auto& function : kFunctions) {
      if (word == function.name) return Function(function.code, word, nesting);
    }
    if (word == "log") return Error("Missing operand before 'log' at " + std::to_string(start));
    return Error(KVL::Format("Unknown token '{0}' at {1}", word, start));
  }

  bool Function(Code code, std::string_view name, int nesting) {
    if (!Peek('(')) return Error(KVL::Format("Function '{0}' without parentheses", name));
    ++pos_;
    if (!Sum(nesting + 1)) return false;
    if (!Peek(')')) return Error("Unbalanced parentheses: ')' expected at " + std::to_string(pos_));
    ++pos_;
    Emit(code, 1, 1);
    return true;
  }

  std::string_view text_;
  std::span<const std::string_view> placeholders_;
  FormulaExpression& out_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::string error_;
};

std::optional<FormulaExpression> FormulaExpression::Compile(
    std::string_view text, std::span<const std::string_view> placeholders, std::string& error) {
  FormulaExpression formula;
  Parser parser(text, placeholders, formula);
  if (!parser.Run(error)) return std::nullopt;
  return formula;
}

std::optional<double> FormulaExpression::Evaluate(std::span<const double> values,
                                                  std::string& error) const {
  // Small programs run on a stack buffer; deep ones on the heap.
  std::array<double, 32> local;
  std::vector<double> heap;
  double* stack = local.data();
  if (stackSize_ > static_cast<int>(local.size())) {
    heap.resize(static_cast<size_t>(stackSize_));
    stack = heap.data();
  }
  int top = 0;
  for (const Op& op : program_) {
    double result;
    switch (op.code) {
      case Code::Number:
        stack[top++] = op.number;
        continue;
      case Code::Slot:
        stack[top++] = op.slot < values.size() ? values[op.slot] : 0.0;
        if (!std::isfinite(stack[top - 1])) {
          error = "A placeholder's value is not a finite number";
          return std::nullopt;
        }
        continue;
      case Code::Negate:
        result = -stack[top - 1];
        break;
      case Code::Sqrt:
        result = std::sqrt(stack[top - 1]);
        break;
      case Code::Sin:
        result = std::sin(stack[top - 1]);
        break;
      case Code::Cos:
        result = std::cos(stack[top - 1]);
        break;
      case Code::Tg:
        result = std::tan(stack[top - 1]);
        break;
      case Code::Ctg: {
        const double tangent = std::tan(stack[top - 1]);
        if (tangent == 0) {
          error = "Division by zero";
          return std::nullopt;
        }
        result = 1.0 / tangent;
        break;
      }
      case Code::Sh:
        result = std::sinh(stack[top - 1]);
        break;
      case Code::Ch:
        result = std::cosh(stack[top - 1]);
        break;
      case Code::Th:
        result = std::tanh(stack[top - 1]);
        break;
      case Code::Exp:
        result = std::exp(stack[top - 1]);
        break;
      case Code::Abs:
        result = std::fabs(stack[top - 1]);
        break;
      default: {
        const double right = stack[--top];
        const double left = stack[top - 1];
        switch (op.code) {
          case Code::Add:
            result = left + right;
            break;
          case Code::Subtract:
            result = left - right;
            break;
          case Code::Multiply:
            result = left * right;
            break;
          case Code::Divide:
            if (right == 0) {
              error = "Division by zero";
              return std::nullopt;
            }
            result = left / right;
            break;
          case Code::Power:
            result = std::pow(left, right);
            break;
          default: {  // Log: the base is the left operand
            const double base = std::log(left);
            if (base == 0) {
              error = "Division by zero";
              return std::nullopt;
            }
            result = std::log(right) / base;
            break;
          }
        }
      }
    }
    if (!std::isfinite(result)) {
      error = "The result is not a finite number";
      return std::nullopt;
    }
    stack[top - 1] = result;
  }
  return stack[0];
}

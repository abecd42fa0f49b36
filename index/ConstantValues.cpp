// Constant expressions: the integer value of a range of tokens, through macros, named constants, sizeof
// and the operators C gives them.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

// Parses the whole range as one expression and gives a value only when every token is consumed.
// For example, "3 4" or "1 +" gives no value. An empty range, or one that runs past the tokens,
// also gives none.
std::optional<std::int64_t> TSketchIndex::Value(std::size_t begin, std::size_t end) const {
    if (begin >= end || end > toks_.size())
        return std::nullopt;
    std::size_t at = begin;
    const auto value = Expression(at, end, 0, 0);
    return value && at == end ? value : std::nullopt;
}

std::optional<std::int64_t> TSketchIndex::ValueWith(std::size_t begin, std::size_t end, std::string_view name,
                                                    std::int64_t value) const {
    // The binding lasts only for this one Value call. NamedValue checks it before anything else,
    // so `name` reads as `value` here. Resetting it afterwards keeps later calls from seeing the
    // name.
    bound_ = std::pair(name, value);
    const auto result = Value(begin, end);
    bound_.reset();
    return result;
}

namespace {

// Binary operators by precedence, loosest first.
int Precedence(std::string_view op) {
    if (op == "|")
        return 1;
    if (op == "^")
        return 2;
    if (op == "&")
        return 3;
    if (op == "<<" || op == ">>")
        return 4;
    if (op == "+" || op == "-")
        return 5;
    if (op == "*" || op == "/" || op == "%")
        return 6;
    return 0;
}

} // namespace

// Precedence climbing: Operand reads one term, and each following operator that binds tighter than
// `precedence` takes the rest at its own level. In "1 + 2 * 3", the right side of "+" is read at
// level 5, takes "2 * 3" = 6, and the result is 7. An operator of equal level ends the inner call,
// so "8 - 2 - 1" groups left as 5.
std::optional<std::int64_t> TSketchIndex::Expression(std::size_t& at, std::size_t end, int precedence,
                                                     int depth) const {
    // The depth limit bounds recursion on deeply nested input; anything deeper has no value.
    if (depth > 32)
        return std::nullopt;
    auto left = Operand(at, end, depth + 1);
    while (left && at < end && At(at).Kind == TTokenKind::Punctuator) {
        const std::string_view op = Text(at);
        const int p = Precedence(op);
        // Comparisons, logical operators and unknown punctuators rank 0 and stop here. The tokens
        // left over then make Value fail.
        if (p == 0 || p <= precedence)
            break;
        ++at;
        const auto right = Expression(at, end, p, depth + 1);
        if (!right)
            return std::nullopt;
        // The arithmetic is done on unsigned copies so that overflow wraps instead of being
        // undefined. Shifts by 64 or more give 0, and a negative count becomes a huge unsigned one
        // that also gives 0. Division or remainder by zero, and INT64_MIN / -1, give no value.
        const auto a = static_cast<std::uint64_t>(*left);
        const auto b = static_cast<std::uint64_t>(*right);
        std::uint64_t r = 0;
        if (op == "|")
            r = a | b;
        else if (op == "^")
            r = a ^ b;
        else if (op == "&")
            r = a & b;
        else if (op == "<<")
            r = b >= 64 ? 0 : a << b;
        else if (op == ">>")
            r = b >= 64 ? 0 : static_cast<std::uint64_t>(*left >> b);
        else if (op == "+")
            r = a + b;
        else if (op == "-")
            r = a - b;
        else if (op == "*")
            r = a * b;
        else if (*right == 0 || (*right == -1 && *left == INT64_MIN))
            return std::nullopt;
        else
            r = static_cast<std::uint64_t>(op == "/" ? *left / *right : *left % *right);
        left = static_cast<std::int64_t>(r);
    }
    return left;
}

std::optional<std::int64_t> TSketchIndex::Operand(std::size_t& at, std::size_t end, int depth) const {
    if (at >= end || depth > 32)
        return std::nullopt;
    const TToken t = At(at);
    if (t.Kind == TTokenKind::Number) {
        ++at;
        // A number that IntegerValue rejects still yields IntegerLowBits of its text.
        if (const auto value = IntegerValue(t.Text))
            return value;
        return IntegerLowBits(t.Text);
    }
    if (t.Kind == TTokenKind::Character) {
        ++at;
        const auto bytes = StringLiteralBytes(t.Text);
        // A character literal counts only when it encodes exactly one byte.
        return bytes.size() == 1 ? std::optional<std::int64_t>(bytes[0].Value) : std::nullopt;
    }
    if (t.Kind == TTokenKind::Identifier) {
        const std::string_view word = t.Text;
        if (word == "sizeof") {
            const std::size_t open = at + 1;
            // sizeof needs parentheses that close inside the range; "sizeof x" has no value.
            if (!Is(open, "(") || Match(open) >= end)
                return std::nullopt;
            at = Match(open) + 1;
            return SizeOf(open + 1, Match(open));
        }
        // A functional cast to a byte type: byte(3), uint8_t(x).
        if (IsOneOf(word, {"byte", "uint8_t", "char", "int", "unsigned", "uint16_t", "int16_t"}) &&
            Is(at + 1, "(") && Match(at + 1) < end) {
            const std::size_t close = Match(at + 1);
            // The argument is evaluated as a full range of its own. byte and uint8_t keep the low
            // 8 bits, so byte(300) is 300 & 0xFF = 44; the other types pass the value through.
            const auto value = Value(at + 2, close);
            at = close + 1;
            if (value && (word == "byte" || word == "uint8_t"))
                return *value & 0xFF;
            return value;
        }
        ++at;
        return NamedValue(word);
    }
    if (t.Kind != TTokenKind::Punctuator)
        return std::nullopt;
    const std::string_view op = t.Text;
    if (op == "(") {
        const std::size_t close = Match(at);
        if (close >= end)
            return std::nullopt;
        // A C cast: (byte)x, (uint8_t)(x), (unsigned char)x
        bool cast = close > at + 1;
        for (std::size_t k = at + 1; k < close && cast; ++k)
            cast =
                IsIdentifier(k) && IsOneOf(Text(k), {"byte", "uint8_t", "char", "unsigned", "int", "signed",
                                                     "uint16_t", "int16_t", "long", "short", "const"});
        if (cast) {
            const bool toByte = close == at + 2 && IsOneOf(Text(at + 1), {"byte", "uint8_t"});
            at = close + 1;
            // A cast applies to the next operand alone, so "(byte)x + 1" is ((byte)x) + 1.
            const auto value = Operand(at, end, depth + 1);
            return value && toByte ? std::optional<std::int64_t>(*value & 0xFF) : value;
        }
        const auto value = Value(at + 1, close);
        at = close + 1;
        return value;
    }
    // Unary operators also take a single operand, so "-2 * 3" is (-2) * 3.
    if (op == "-" || op == "+" || op == "~" || op == "!") {
        ++at;
        const auto value = Operand(at, end, depth + 1);
        if (!value)
            return std::nullopt;
        if (op == "-")
            return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(*value));
        if (op == "~")
            return ~*value;
        if (op == "!")
            return *value == 0 ? 1 : 0;
        return value;
    }
    return std::nullopt;
}

// For a known array, sizeof(name) is its element count times ElementSize, and sizeof(name[...]) is
// one row or one element. A lone byte-sized type word gives 1, and anything else gives no value.
// For example, "int t[3][4]" gives sizeof(t) = 24 and sizeof(t[0]) = 4 × 2 = 8.
std::optional<std::int64_t> TSketchIndex::SizeOf(std::size_t begin, std::size_t end) const {
    if (begin >= end || !IsIdentifier(begin))
        return std::nullopt;
    // Passing `begin` makes FindArray pick the declaration that comes before this sizeof.
    const TArray* array = FindArray(Text(begin), begin);
    if (array == nullptr) {
        if (end == begin + 1 && IsOneOf(Text(begin), {"byte", "uint8_t", "char", "int8_t"}))
            return 1;
        return std::nullopt;
    }
    const auto elements = array->Elements();
    if (!elements)
        return std::nullopt;
    if (end == begin + 1)
        return *elements * array->ElementSize;
    // sizeof(name[0]): a row of a table, or one element.
    if (Is(begin + 1, "[") && Match(begin + 1) + 1 == end)
        return (array->TwoDimensional ? array->InnerSize : 1) * array->ElementSize;
    return std::nullopt;
}

std::optional<std::int64_t> TSketchIndex::NamedValue(std::string_view name) const {
    if (const auto value = IntegerValue(name)) // Arduino's B constants
        return value;
    // The binding from ValueWith is checked before true, false and the declared constants, so it
    // overrides them.
    if (bound_ && bound_->first == name)
        return bound_->second;
    if (name == "true")
        return 1;
    if (name == "false")
        return 0;
    // The lookup follows aliases for at most 8 steps. If "A" aliases "B" and B is the constant 5,
    // A gives 5. A chain that ends in no constant, or a cycle, gives no value.
    std::string key(name);
    for (int step = 0; step < 8; ++step) {
        if (const auto it = constants_.find(key); it != constants_.end())
            return it->second;
        const auto alias = aliases_.find(key);
        if (alias == aliases_.end())
            return std::nullopt;
        key = alias->second;
    }
    return std::nullopt;
}

// Follows the same chain for at most 8 steps and returns the last name reached. A name with no
// alias comes back unchanged.
std::string TSketchIndex::ResolveAlias(std::string_view name) const {
    std::string key(name);
    for (int step = 0; step < 8; ++step) {
        const auto alias = aliases_.find(key);
        if (alias == aliases_.end())
            break;
        key = alias->second;
    }
    return key;
}

// The comma-separated parts of [begin, end), brackets skipped whole; a trailing comma ends no part.
std::vector<TTokenRange> TSketchIndex::SplitList(std::size_t begin, std::size_t end) const {
    std::vector<TTokenRange> parts;
    std::size_t start = begin;
    for (std::size_t k = begin; k < end; ++k) {
        if (Is(k, "(") || Is(k, "[") || Is(k, "{")) {
            // Jumping to the matching bracket keeps commas inside calls and braces from splitting,
            // so "f(a, b), c" has two parts. The min keeps an unmatched bracket from jumping past
            // `end`.
            k = std::min(Match(k), end);
        } else if (Is(k, ",")) {
            parts.emplace_back(start, k);
            start = k + 1;
        }
    }
    // An empty range gives no parts, while ",a" gives an empty first part and then "a".
    if (start < end)
        parts.emplace_back(start, end);
    return parts;
}

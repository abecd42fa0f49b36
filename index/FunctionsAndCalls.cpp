// Functions and their calls: function bodies, the display calls in them with their arguments, the loops
// around them, and the arrays the program writes into.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

// Function bodies: a brace after a closing parenthesis (and specifiers such as const or override) at
// namespace or class level. Their display calls, their calls of the sketch's own functions, their loops.
void TSketchIndex::FindFunctions() {
    // When a body is found, i jumps to its closing brace, so blocks and lambdas inside a body are
    // never taken for functions themselves; only braces at namespace or class level are tested.
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (!Is(i, "{"))
            continue;
        std::size_t j = i;
        while (j > 0 && IsIdentifier(j - 1) &&
               IsOneOf(Text(j - 1), {"const", "override", "final", "noexcept", "volatile", "mutable"}))
            --j;
        // A "}" is allowed before the brace because a constructor's last initialiser may use
        // braces, as in "rows_{2} {"; whether it really is one is settled below.
        if (j == 0 || !(Is(j - 1, ")") || Is(j - 1, "}")))
            continue;
        std::size_t paren = Match(j - 1);
        // A constructor's initialisers, ": lcd_(lcd), rows_{2}", stand between its parameters and its body.
        bool initialisers = false;
        // Walks back over the initialisers, one per step, capped at 64 steps. For "T(L& lcd) :
        // lcd_(lcd), rows_{2} {", paren starts at the "{" of rows_{2}; the "," before rows_ leads
        // to the "(" of lcd_(lcd); the ":" before lcd_ follows the parameter ")", so paren becomes
        // the parameters' "(". k >= 3 keeps before - 1 in range.
        for (std::size_t k = paren, steps = 0;
             k >= 3 && k < toks_.size() && IsIdentifier(k - 1) && steps < 64; ++steps) {
            const std::size_t before = k - 2;
            if (Is(before, ",") && (Is(before - 1, ")") || Is(before - 1, "}")) &&
                Match(before - 1) < toks_.size()) {
                k = Match(before - 1);
            } else if (Is(before, ":") && Is(before - 1, ")") && Match(before - 1) < toks_.size()) {
                paren = Match(before - 1);
                initialisers = true;
                break;
            } else {
                break;
            }
        }
        // A "}" followed by "{" without a ":" initialiser list is not a function body.
        if (Is(j - 1, "}") && !initialisers)
            continue;
        TFunction function;
        function.Parameters = paren;
        // The name stays empty when no identifier precedes the parameters; such a function is read
        // but cannot be called by name.
        if (paren > 0 && paren < toks_.size() && IsIdentifier(paren - 1))
            function.Name = Text(paren - 1);
        if (IsOneOf(function.Name, {"if", "while", "for", "switch", "catch"}))
            continue;
        function.Open = i;
        // Clamped so that an unclosed brace ends the body at the last token.
        function.Close = std::min(Match(i), toks_.size());
        i = function.Close;
        functions_.push_back(std::move(function));
    }
    // A name defined twice (overloads, methods of two classes) is not followed.
    for (std::size_t f = 0; f < functions_.size(); ++f) {
        if (functions_[f].Name.empty())
            continue;
        // A second definition of a name overwrites its index with kNoFunction. A third finds that
        // entry already present and leaves it as kNoFunction.
        const auto [it, inserted] = functionByName_.try_emplace(functions_[f].Name, f);
        if (!inserted)
            it->second = kNoFunction;
    }
    // Bodies are read only after the name map is complete, so a call to a function defined further
    // down is still recognised.
    for (auto& function : functions_)
        ReadBody(function);
}

// Gives the index of the only function with this name, or kNoFunction for an unknown or duplicated
// name.
std::size_t TSketchIndex::FunctionNamed(std::string_view name) const {
    const auto it = functionByName_.find(name);
    return it == functionByName_.end() ? kNoFunction : it->second;
}

void TSketchIndex::ReadBody(TFunction& function) {
    std::vector<TLoop> loops; // the counted loops around the current token, innermost last
    for (std::size_t k = function.Open + 1; k < function.Close; ++k) {
        // Loops nest, so the innermost one ends first; any loop whose End has been reached is
        // dropped before the token is looked at.
        while (!loops.empty() && k >= loops.back().End)
            loops.pop_back();
        // Matches "lcd.print(" or "p->print(": an identifier receiver at k-3, "." or "->" at k-2,
        // the method at k-1.
        const bool member =
            k >= 3 && IsIdentifier(k - 1) && (Is(k - 2, ".") || Is(k - 2, "->")) && IsIdentifier(k - 3);
        if (Is(k, "(") && member && IsDisplayMethod(Text(k - 1))) {
            TCall call;
            call.Receiver = k - 3;
            call.Method = k - 1;
            call.Open = k;
            call.Close = std::min(Match(k), function.Close);
            call.Args = SplitList(k + 1, call.Close);
            const std::size_t keep = std::min(loops.size(), kMostLoops);
            // Keeps only the innermost kMostLoops loops. With 6 loops open, loops[2] to loops[5]
            // are copied.
            call.Loops.assign(loops.end() - static_cast<std::ptrdiff_t>(keep), loops.end());
            // Marked by the receiver's text, so every object of that name counts as started in all
            // functions.
            if (IsStartMethod(Text(k - 1)))
                started_.insert(Text(k - 3));
            function.Calls.push_back(std::move(call));
        } else if (Is(k, "(") && k >= 1 && IsIdentifier(k - 1) &&
                   !(k >= 2 && (Is(k - 2, ".") || Is(k - 2, "->") || Is(k - 2, "::"))) &&
                   FunctionNamed(Text(k - 1)) != kNoFunction) {
            TCall call;
            call.Plain = true;
            call.Receiver = call.Method = k - 1;
            call.Open = k;
            call.Close = std::min(Match(k), function.Close);
            call.Args = SplitList(k + 1, call.Close);
            function.Calls.push_back(std::move(call));
        }
        // Tested after the call checks, so a loop found here applies from the next token on.
        if (Text(k) == "for" && IsIdentifier(k) && Is(k + 1, "(")) {
            if (const auto loop = ReadLoop(function, k))
                loops.push_back(*loop);
        }
    }
}

// "for (int i = A; i < B; ...)" with A and B known: the values its counter takes in its body.
std::optional<TLoop> TSketchIndex::ReadLoop(const TFunction& function, std::size_t forToken) const {
    const std::size_t open = forToken + 1;
    const std::size_t close = std::min(Match(open), function.Close);
    std::vector<std::size_t> semicolons;
    // Brackets are skipped whole, so semicolons inside them are not counted. A range-for has no
    // semicolons and is rejected.
    for (std::size_t k = open + 1; k < close; ++k) {
        if (Is(k, "(") || Is(k, "[") || Is(k, "{"))
            k = std::min(Match(k), close);
        else if (Is(k, ";"))
            semicolons.push_back(k);
    }
    if (semicolons.size() != 2)
        return std::nullopt;
    const std::size_t first = semicolons[0];
    std::size_t eq = first;
    // Searches back from the first semicolon to "=", so "int i = 0" gives the counter i and its
    // start 0.
    while (eq > open && !Is(eq, "="))
        --eq;
    if (eq <= open + 1 || !IsIdentifier(eq - 1))
        return std::nullopt;
    const std::string_view variable = Text(eq - 1);
    const auto from = Value(eq + 1, first);
    const std::size_t cond = first + 1;
    // Only a condition that starts with the counter, "i < B" or "i <= B", is read.
    if (!from || Text(cond) != variable || !(Is(cond + 1, "<") || Is(cond + 1, "<=")))
        return std::nullopt;
    const auto bound = Value(cond + 2, semicolons[1]);
    if (!bound)
        return std::nullopt;
    TLoop loop;
    loop.Variable = variable;
    loop.From = *from;
    // To is one past the last value: "i <= 9" and "i < 10" both give 10.
    loop.To = Is(cond + 1, "<=") ? *bound + 1 : *bound;
    loop.Token = forToken;
    if (Is(close + 1, "{")) {
        loop.End = std::min(Match(close + 1), function.Close);
    } else {
        // An unbraced body is a single statement; it ends at the first ";" outside brackets.
        std::size_t k = close + 1;
        while (k < function.Close && !Is(k, ";")) {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{"))
                k = std::min(Match(k), function.Close);
            ++k;
        }
        loop.End = k;
    }
    return loop;
}

// An array that the program writes into (name[i] = ..., a copy into it) is a buffer filled at run time.
void TSketchIndex::MarkWrittenArrays() {
    for (const auto& function : functions_) {
        for (std::size_t k = function.Open + 1; k < function.Close; ++k) {
            if (!IsIdentifier(k))
                continue;
            std::string_view name;
            // The name must not follow ".", which excludes member arrays. A second subscript
            // covers two-dimensional writes such as grid[r][c] = x.
            if (Is(k + 1, "[") && (k == 0 || !Is(k - 1, "."))) {
                std::size_t after = Match(k + 1) + 1;
                if (Is(after, "["))
                    after = Match(after) + 1;
                // Only assignments, compound assignments, ++ and -- count; "==" is not in the
                // list.
                if (IsOneOf(Text(after), {"=", "|=", "&=", "^=", "+=", "-=", "<<=", ">>=", "++", "--"}))
                    name = Text(k);
            } else if (IsOneOf(Text(k), {"memcpy", "memcpy_P", "strcpy", "strncpy", "memset", "strcpy_P",
                                         "memmove"}) &&
                       Is(k + 1, "(")) {
                std::size_t arg = k + 2;
                // Skips casts and address-of before the destination. In "memcpy((uint8_t*)&buf,
                // ...)", the parenthesised cast and "&" are passed over and buf is reached.
                while (Is(arg, "(") || Is(arg, "&"))
                    arg = Is(arg, "(") ? Match(arg) + 1 : arg + 1;
                if (IsIdentifier(arg))
                    name = Text(arg);
            }
            if (name.empty())
                continue;
            if (const auto it = arrays_.find(std::string(name)); it != arrays_.end()) {
                // Every array recorded under this name is marked, since one name can map to
                // several arrays.
                for (auto& array : it->second)
                    array.Written = true;
            }
        }
    }
}

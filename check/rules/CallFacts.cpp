/*
 * Reads facts about calls off the token index for the rules. These facts include what a call's
 * glyph argument points at, which string literals reach a display, which slot a library keeps for
 * a value, and which calls run unconditionally. The file also words call paths and library sets
 * for messages. Every function takes the TSketchIndex and works on its token positions, using
 * Match to pair brackets and Value to evaluate a range. None keeps state between calls;
 * ForEachPrintedString builds its maps of declared names and functions afresh each time. That
 * function walks the whole sketch and follows one level into the sketch's own functions, so a
 * literal passed to a helper that prints its parameter is reported against that helper's print.
 */
#include "check/rules/CallFacts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <array>
#include <map>

std::optional<TGlyphArgument> GlyphArgument(const TSketchIndex& index, const TCall& call) {
    // The glyph is the second argument, as in createChar(slot, rows); a call with fewer arguments
    // gives nothing.
    if (call.Args.size() < 2)
        return std::nullopt;
    auto [k, end] = call.Args[1];
    TGlyphArgument glyph;
    bool addressOf = false;
    // Records the element type a cast names from every word in it. Byte, uint8_t or unsigned char
    // give Bytes; plain or signed char give chars; int gives Ints; anything else gives Other.
    // Const is noted apart, so (const unsigned char*) gives Bytes with CastConst set.
    auto castType = [&](std::size_t from, std::size_t to) {
        glyph.Cast = true;
        bool hasChar = false;
        bool isSigned = false;
        bool isUnsigned = false;
        bool hasByte = false;
        bool hasInt = false;
        glyph.CastConst = false;
        for (std::size_t t = from; t < to; ++t) {
            const std::string_view w = index.Text(t);
            hasChar = hasChar || w == "char";
            isSigned = isSigned || w == "signed";
            isUnsigned = isUnsigned || w == "unsigned";
            hasByte = hasByte || w == "byte" || w == "uint8_t";
            hasInt = hasInt || w == "int";
            glyph.CastConst = glyph.CastConst || w == "const";
        }
        using E = TArray::TElement;
        glyph.CastElement = hasByte || (hasChar && isUnsigned) ? E::Bytes
                            : hasChar                          ? (isSigned ? E::SignedChars : E::Chars)
                            : hasInt                           ? E::Ints
                                                               : E::Other;
    };
    // Peels wrappers off the front one at a time and in any order: outer parentheses, a C-style
    // cast, a named cast and an address-of. For (const byte*)&heart[0] the walk ends on heart with
    // a cast and addressOf set.
    while (k < end) {
        if (index.Is(k, "(") && index.Match(k) == end - 1) { // parentheses around it all
            ++k;
            --end;
        } else if (index.Is(k, "(") && index.Match(k) < end) { // (uint8_t*)name
            castType(k + 1, index.Match(k));
            k = index.Match(k) + 1;
        } else if (index.IsIdentifier(k) && index.Text(k).ends_with("_cast") && index.Is(k + 1, "<")) {
            const std::size_t from = k + 2;
            // For static_cast<byte*>(x) the type words run from after '<' to the '(' that opens
            // the operand. The range then shrinks to that operand, and a missing '(' gives
            // nothing.
            while (k < end && !index.Is(k, "("))
                ++k;
            castType(from, k);
            if (k >= end)
                return std::nullopt;
            end = std::min(end, index.Match(k));
            ++k;
        } else if (index.Is(k, "&")) {
            addressOf = true;
            ++k;
        } else {
            break;
        }
    }
    // Anything but a name left after the wrappers, such as a literal or a call's result, is no
    // array.
    if (k >= end || !index.IsIdentifier(k))
        return std::nullopt;
    glyph.Array = index.FindArray(index.Text(k), k);
    if (glyph.Array == nullptr)
        return std::nullopt;
    glyph.Token = k;
    std::vector<TTokenRange> subscripts;
    std::size_t s = k + 1;
    // Collects each bracket pair directly after the name as the range of its contents.
    for (; s < end && index.Is(s, "["); s = index.Match(s) + 1)
        subscripts.emplace_back(s + 1, index.Match(s));
    const TArray& array = *glyph.Array;
    // Tokens after the subscripts are accepted only as name + offset on a bare one-dimensional
    // name, and the offset is kept as Flat.
    if (s < end) {
        // name + X on a flat array
        if (!index.Is(s, "+") || !subscripts.empty() || addressOf || array.TwoDimensional)
            return std::nullopt;
        glyph.Flat = TTokenRange(s + 1, end);
        return glyph;
    }
    if (array.TwoDimensional) {
        // On a table, table[r] and &table[r][c] both select row r; the column of the second form
        // is not kept, and other shapes give nothing.
        if ((subscripts.size() == 1 && !addressOf) || (subscripts.size() == 2 && addressOf))
            glyph.Row = subscripts[0];
        else
            return std::nullopt;
    } else if (subscripts.size() == 1 && addressOf) {
        // &name[0] is the array itself.
        if (index.Value(subscripts[0].first, subscripts[0].second) != 0)
            glyph.Flat = subscripts[0];
    } else if (!subscripts.empty() || addressOf) {
        // A subscripted one-dimensional name without '&', or a bare &name, is rejected.
        return std::nullopt;
    }
    return glyph;
}

std::string RangeText(const TSketchIndex& index, TTokenRange range) {
    // As written, with one space wherever the source had any.
    std::string text;
    // One space replaces any gap between tokens, so "i   *  8" reads "i * 8" and "i*8" stays
    // "i*8".
    for (std::size_t k = range.first; k < range.second; ++k) {
        const TToken& token = index.At(k);
        if (k > range.first) {
            const TToken& before = index.At(k - 1);
            if (token.Offset > before.Offset + before.Text.size())
                text += ' ';
        }
        text += token.Text;
    }
    return text;
}

namespace {

bool IsPrintCall(const TSketchIndex& index, const TCall& call) {
    // Only a method call with exactly one argument counts, so print(x, HEX) and a plain print(x)
    // are not print calls here.
    const std::string_view method = index.Text(call.Method);
    return !call.Plain && call.Args.size() == 1 &&
           (method == "print" || method == "println" || method == "write");
}

// Names declared in the files as objects ("Type name", "Type& name", "Type* name" before ; = ( { , ) or [).
std::set<std::string_view> DeclaredNames(const TSketchIndex& index) {
    std::set<std::string_view> names;
    // For a name followed by one of the listed tokens, steps back over '*' and '&' to the word
    // before. Any word but the statement keywords makes the name declared, so "LiquidCrystal lcd("
    // adds lcd while "return lcd;" does not.
    for (std::size_t k = 1; k + 1 < index.Size(); ++k) {
        if (!index.IsIdentifier(k))
            continue;
        const std::size_t next = k + 1;
        if (!(index.Is(next, ";") || index.Is(next, "=") || index.Is(next, "(") || index.Is(next, "{") ||
              index.Is(next, ",") || index.Is(next, ")") || index.Is(next, "[")))
            continue;
        std::size_t type = k - 1;
        while (type > 0 && (index.Is(type, "*") || index.Is(type, "&")))
            --type;
        const std::string_view word = index.Text(type);
        if (index.IsIdentifier(type) &&
            !(word == "return" || word == "case" || word == "else" || word == "goto" || word == "delete" ||
              word == "new" || word == "throw" || word == "sizeof" || word == "co_return" || word == "do"))
            names.insert(index.Text(k));
    }
    return names;
}

// The board's serial ports and other streams of the core, which print as a display does but are none.
bool IsCoreStream(std::string_view name) {
    // Any name starting with Serial counts, such as Serial1.
    return name.starts_with("Serial") || name == "Keyboard" || name == "Console";
}

} // namespace

void ForEachPrintedString(const TSketchIndex& index,
                          const std::function<void(const TCall&, std::size_t)>& each) {
    const std::set<std::string_view> declared = DeclaredNames(index);
    // A print shows on a display when the index knows its receiver as one. It also counts when the
    // receiver is neither a core stream nor declared in these files.
    auto shows = [&](const TCall& call) {
        return IsPrintCall(index, call) &&
               (index.DisplayOf(call) != nullptr ||
                (!IsCoreStream(index.Text(call.Receiver)) && !declared.contains(index.Text(call.Receiver))));
    };
    // The sketch's own functions by name (a name defined twice is not followed), and for each, the print
    // of each of its parameters that it shows as it is.
    std::map<std::string_view, const TFunction*> byName;
    for (const auto& function : index.Functions()) {
        const auto [it, inserted] = byName.try_emplace(function.Name, &function);
        if (!inserted)
            it->second = nullptr;
    }
    // Finds the print inside the function whose single argument is exactly the parameter's name.
    // So show(const char* s) { lcd.print(s); } matches, and lcd.print(s + 1) does not.
    auto printedParameter = [&](const TFunction& function, std::size_t position) -> const TCall* {
        const std::size_t open = function.Parameters;
        if (!index.Is(open, "("))
            return nullptr;
        const auto parameters = index.SplitList(open + 1, index.Match(open));
        if (position >= parameters.size())
            return nullptr;
        // Its name: the last word before a default value.
        std::size_t name = parameters[position].first;
        for (std::size_t k = parameters[position].first; k < parameters[position].second; ++k) {
            if (index.Is(k, "="))
                break;
            if (index.IsIdentifier(k))
                name = k;
        }
        if (!index.IsIdentifier(name))
            return nullptr;
        for (const auto& call : function.Calls) {
            if (shows(call) && call.Args[0].second == call.Args[0].first + 1 &&
                index.Text(call.Args[0].first) == index.Text(name))
                return &call;
        }
        return nullptr;
    };
    // The literals of an argument that reach the print: at its top level ("a" "b", x ? "a" : "b",
    // "a" + String(n)) and inside F(), PSTR(), String() and the sketch's own functions; not those given to
    // other functions (strcmp, sizeof), which may print nothing of them.
    auto eachString = [&](const TCall& print, TTokenRange arg) {
        // Only literals the walk reaches are handed on, each adjacent piece as its own token; the
        // call's own parentheses are entered for F, PSTR, String and sketch functions defined
        // once.
        for (std::size_t k = arg.first; k < arg.second; ++k) {
            if (index.KindOf(k) == TTokenKind::String) {
                each(print, k);
            } else if (index.Is(k, "[")) {
                // Jumping to the closing bracket, clamped to the argument's end, passes over
                // whatever it holds; the loop's ++k then steps past it.
                k = std::min(index.Match(k), arg.second);
            } else if (index.Is(k, "(") && k > arg.first && index.IsIdentifier(k - 1)) {
                const std::string_view name = index.Text(k - 1);
                const auto own = byName.find(name);
                if (!(name == "F" || name == "PSTR" || name == "String" ||
                      (own != byName.end() && own->second != nullptr)))
                    k = std::min(index.Match(k), arg.second);
            }
        }
    };
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            // A plain call to a sketch function defined once has each argument walked as if given
            // to the print inside the callee that shows that parameter. So show("Hi") reports "Hi"
            // against the lcd.print(s) in show. Only this one level is followed, and constructions
            // are not.
            if (call.Plain) {
                // show("...") where show prints its parameter.
                const auto callee = byName.find(index.Text(call.Method));
                if (call.Construction || callee == byName.end() || callee->second == nullptr)
                    continue;
                for (std::size_t a = 0; a < call.Args.size(); ++a) {
                    if (const TCall* print = printedParameter(*callee->second, a))
                        eachString(*print, call.Args[a]);
                }
                continue;
            }
            if (!shows(call))
                continue;
            // Only the first argument is read, since IsPrintCall required exactly one.
            eachString(call, call.Args[0]);
        }
    }
}

const TLoop* LoopOf(const TSketchIndex& index, const TCall& call, TTokenRange range) {
    // Only an argument that is one identifier can be a loop's counter.
    if (range.second != range.first + 1 || !index.IsIdentifier(range.first))
        return nullptr;
    // Searched from the last loop in call.Loops backward, so when two loops share a variable name
    // the later-listed one wins.
    for (auto it = call.Loops.rbegin(); it != call.Loops.rend(); ++it) {
        if (it->Variable == index.Text(range.first))
            return &*it;
    }
    return nullptr;
}

std::string CallName(const TSketchIndex& index, const TCall& call) {
    // The name quoted is the token right after call.Method.
    if (call.Construction)
        return "the constructor of '" + std::string(index.Text(call.Method + 1)) + "'";
    if (call.Plain)
        return std::string(index.Text(call.Method)) + "()";
    return index.CallText(call);
}

bool IsGlobalConstruction(const TSketchIndex& index, const TCall& call) {
    if (!call.Construction)
        return false;
    const auto& functions = index.Functions();
    return std::none_of(functions.begin(), functions.end(), [&](const TFunction& function) {
        // A construction outside every function's braces runs before the root function does.
        return function.Open < call.Method && call.Method < function.Close;
    });
}

std::string PathText(const TSketchIndex& index, const TRun& run, const TEvent& event, std::size_t at) {
    // An event with no calls between it and the root gives an empty path.
    if (event.Via.empty())
        return {};
    std::string path;
    for (std::size_t i = 0; i < event.Via.size(); ++i) {
        const TCall& call = *event.Via[i];
        const std::string step = CallName(index, call) + " on " + index.Where(call.Method, at);
        // The first step is worded from the run's root as "setup() → step", or, for a global
        // constructor, as "step, before setup()". Later steps follow with arrows.
        if (i == 0) {
            path = IsGlobalConstruction(index, call) ? step + ", before " + std::string(run.Root) + "()"
                                                     : std::string(run.Root) + "() → " + step;
        } else {
            path += " → " + step;
        }
    }
    return path;
}

int KeptSlot(std::int64_t value, const TLcdLibraryInfo& library) {
    // The value is first cut to its low byte, as a uint8_t parameter takes it, and then capped at
    // or masked by SlotMask. With SlotMask 7, 9 gives 7 when clamped and 1 when masked, and -1
    // becomes 255 and then 7 either way.
    const int slot = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value));
    return library.SlotClamped ? std::min(slot, library.SlotMask) : slot & library.SlotMask;
}

std::optional<int> KeptSlot(std::int64_t value, const TDisplay& display) {
    // With no candidate library, a default-constructed TLcdLibraryInfo decides.
    if (display.Candidates.empty())
        return KeptSlot(value, TLcdLibraryInfo{});
    const int kept = KeptSlot(value, *display.Candidates.front());
    for (const auto* library : display.Candidates) {
        // Candidates that keep different slots, such as 9 clamped to 7 by one and masked to 1 by
        // another, give nullopt.
        if (KeptSlot(value, *library) != kept)
            return std::nullopt;
    }
    return kept;
}

std::string LibraryText(const TDisplay& display) {
    const auto& candidates = display.Candidates;
    if (candidates.empty())
        return "this library";
    if (candidates.size() == 1)
        return std::string(candidates.front()->Name);
    // When every candidate has the first candidate's first class, the text names that class: "both
    // libraries called X" for two and "each library called X" for more. Otherwise the names are
    // joined as "A, B and C".
    const std::string_view name =
        candidates.front()->Classes.empty() ? "" : candidates.front()->Classes.front();
    bool shared = !name.empty();
    for (const auto* library : candidates)
        shared = shared && HasClass(*library, name);
    if (shared)
        return (candidates.size() == 2 ? "both libraries called " : "each library called ") +
               std::string(name);
    std::string names;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        names += (i == 0                       ? ""
                  : i + 1 == candidates.size() ? " and "
                                               : ", ") +
                 std::string(candidates[i]->Name);
    return names;
}

// The calls the program surely reaches each time their function runs: no if, else, case, loop or lambda
// around them in their function (every brace around them opens a plain block, after ; { or }), and
// nothing in front of them in their statement. One pass over each function.
std::unordered_set<std::size_t> SureCalls(const TSketchIndex& index, bool countedLoopsRun) {
    std::unordered_set<std::size_t> sure;
    for (const auto& function : index.Functions()) {
        // Gathered from every call's loops, so a ')' closing a counted for marks a statement start
        // when countedLoopsRun is set.
        std::unordered_set<std::size_t> counted; // the '(' after each counted loop's for
        for (const auto& call : function.Calls) {
            for (const auto& loop : call.Loops)
                counted.insert(loop.Token + 1);
        }
        // With countedLoopsRun, for (i = 0; i < 8; ++i) lcd.createChar(i, ...) counts as reached,
        // and so does a braced body of that loop.
        auto statementStart = [&](std::size_t before) {
            return before == function.Open || index.Is(before, ";") || index.Is(before, "{") ||
                   index.Is(before, "}") ||
                   (countedLoopsRun && index.Is(before, ")") && counted.contains(index.Match(before)));
        };
        std::vector<bool> guarded; // for each brace open here
        std::size_t guards = 0;
        auto call = function.Calls.begin();
        // One walk over the body with a cursor into function.Calls, which relies on the calls
        // being in token order of their Receiver; the walk ends once every call is passed.
        for (std::size_t k = function.Open + 1; k < function.Close && call != function.Calls.end(); ++k) {
            while (call != function.Calls.end() && call->Receiver < k)
                ++call;
            // A call is placed at its Receiver token and is sure only with no guarding brace open
            // around it.
            if (call != function.Calls.end() && call->Receiver == k && guards == 0 && statementStart(k - 1))
                sure.insert(k);
            if (index.Is(k, "{")) {
                // A brace not at a statement start opens an if, else, switch, lambda or loop body,
                // and it guards everything until its '}'. So if (x) { lcd.createChar(...); } is
                // not sure, but a bare { ... } block is.
                guarded.push_back(!statementStart(k - 1));
                guards += guarded.back() ? 1 : 0;
            } else if (index.Is(k, "}") && !guarded.empty()) {
                guards -= guarded.back() ? 1 : 0;
                guarded.pop_back();
            }
        }
    }
    return sure;
}

// The codes a print, println or write puts on the display, where the call shows them; nullopt where the
// number of characters is not known.
std::optional<std::vector<int>> PrintedCodes(const TSketchIndex& index, const TCall& call) {
    const std::string_view method = index.Text(call.Method);
    if (call.Args.size() != 1)
        return std::nullopt;
    auto [b, e] = call.Args[0];
    // F("...") and PSTR("...") are unwrapped only when the wrapper spans the whole argument.
    if (e - b >= 3 && (index.Text(b) == "F" || index.Text(b) == "PSTR") && index.Is(b + 1, "(") &&
        index.Match(b + 1) == e - 1) {
        b += 2;
        e -= 1;
    }
    std::vector<int> codes;
    // The argument is literal only when every token is a string, since adjacent strings
    // concatenate, or when it is a single character literal; an empty argument is not.
    bool literal = b < e;
    for (std::size_t k = b; k < e && literal; ++k) {
        const TTokenKind kind = index.KindOf(k);
        literal = kind == TTokenKind::String || (kind == TTokenKind::Character && e == b + 1);
    }
    if (literal) {
        bool ended = false;
        for (std::size_t k = b; k < e && !ended; ++k) {
            // In "A\0B" the zero byte ends the text and gives code 65 only, while the character
            // '\0' gives code 0.
            for (const auto& c : StringLiteralBytes(index.Text(k))) {
                // A zero byte ends a string; as a character it is code 0.
                ended = index.KindOf(k) == TTokenKind::String && c.Value == 0;
                if (ended)
                    break;
                codes.push_back(static_cast<int>(c.Value & 0xFF));
            }
        }
        // println appends carriage return and line feed, codes 13 and 10.
        if (method == "println") {
            codes.push_back('\r');
            codes.push_back('\n');
        }
        return codes;
    }
    // A non-literal argument has a known code only through write with a value Value can work out,
    // kept to its low byte. So write(321) gives {65} and print(n) gives nullopt.
    if (method != "write")
        return std::nullopt;
    const auto value = index.Value(b, e);
    if (!value)
        return std::nullopt;
    return std::vector<int>{static_cast<int>(*value & 0xFF)};
}

namespace {

// Whether a method of a display leaves its cells and the way the cursor moves alone, or is one the calls
// are read for.
bool KnownMethod(std::string_view method) {
    static constexpr std::array<std::string_view, 20> kKnown{
        "print",       "println",      "write",  "setCursor",   "home",  "clear",   "backlight",
        "noBacklight", "setBacklight", "cursor", "noCursor",    "blink", "noBlink", "display",
        "noDisplay",   "on",           "off",    "setContrast", "begin", "init"};
    if (IsCreateMethod(method) || std::find(kKnown.begin(), kKnown.end(), method) != kKnown.end())
        return true;
    // Each library's start methods are known too, so calling one does not mark its display
    // unfollowed.
    for (const auto& library : LcdLibraries()) {
        if (std::find(library.StartMethods.begin(), library.StartMethods.end(), method) !=
            library.StartMethods.end())
            return true;
    }
    return false;
}

} // namespace

// The names called with a method the rule does not follow (command, printf, autoscroll, scrolling,
// rightToLeft ...): what is on those displays, and where the cursor is, is not known here.
std::set<std::string_view> Unfollowed(const TSketchIndex& index) {
    std::set<std::string_view> names;
    // Starts at 3 so k - 3 names a token, and looks for name.method( and name->method(. So
    // lcd.autoscroll() adds lcd, while lcd.print() does not.
    for (std::size_t k = 3; k < index.Size(); ++k) {
        if (index.Is(k, "(") && index.IsIdentifier(k - 1) &&
            (index.Is(k - 2, ".") || index.Is(k - 2, "->")) && index.IsIdentifier(k - 3) &&
            !KnownMethod(index.Text(k - 1)))
            names.insert(index.Text(k - 3));
    }
    return names;
}

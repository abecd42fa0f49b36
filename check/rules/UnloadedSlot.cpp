// unloaded-slot: a code 0-7 (or 8-15, the same slots again) written to the display where nothing in the
// program loads that slot: the display shows whatever character RAM holds there, garbage at power-on or a
// character the program meant for nothing. The slots loaded are every createChar's, through the program's
// own functions (a loader called with the slot as an argument) and counted loops. Precision comes first:
// a slot computed at run time, a loader called from where its arguments cannot be read, a load inside a
// macro, a display handed to code the program does not hold (a library's object that may load characters
// of its own) or the 5 x 10 font leaves the rule silent for the whole program.
#include "check/rules/CallFacts.h"

#include <algorithm>
#include <map>
#include <set>

namespace {
void Run(const TSketchIndex& index, TReport& report);
}

extern const TCheckRuleInfo kRuleUnloadedSlot;
const TCheckRuleInfo kRuleUnloadedSlot{
    .Name = "unloaded-slot",
    .Summary = "a code 0-7 written to the display whose slot nothing in the program loads",
    .CannotSee = "slots computed at run time, displays handed to a library's object, the 5 x 10 font",
    .Mistake = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
const byte clockIcon[8] = {0, 14, 21, 23, 17, 14, 0, 0};
void showTimer() {
  lcd.setCursor(0, 1);
  lcd.write(byte(6));
}
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, (byte*)clockIcon);
  showTimer();
}
void loop() {}
)",
    .Fixed = R"(#include <LiquidCrystal.h>
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
const byte clockIcon[8] = {0, 14, 21, 23, 17, 14, 0, 0};
void showTimer() {
  lcd.setCursor(0, 1);
  lcd.write(byte(0));
}
void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, (byte*)clockIcon);
  showTimer();
}
void loop() {}
)",
    .Run = Run,
};

namespace {

constexpr std::int64_t kSlots = 8;
constexpr std::int64_t kMostValues = 64; // values of a loop's counter followed

// The parameter names of a function, in order; an unnamed one is empty.
std::vector<std::string_view> Parameters(const TSketchIndex& index, const TFunction& function) {
    std::size_t close = function.Open;
    while (close > 0 && !index.Is(close - 1, ")"))
        --close;
    if (close == 0)
        return {};
    --close;
    const std::size_t open = index.Match(close);
    if (open >= close)
        return {};
    std::vector<std::string_view> names;
    for (const auto& [b, e] : index.SplitList(open + 1, close)) {
        std::string_view name;
        for (std::size_t k = b; k < e && !index.Is(k, "="); ++k) {
            if (index.IsIdentifier(k))
                name = index.Text(k);
        }
        names.push_back(name);
    }
    return names;
}

struct TCallOf {
    std::size_t Name = 0;
    std::vector<TTokenRange> Arguments;
};

// Every call of a function of the program, by name: plain or on an object; not its definition nor its
// declarations (a type before the name).
std::vector<TCallOf> CallsOf(const TSketchIndex& index, const TFunction& function) {
    std::vector<TCallOf> calls;
    for (std::size_t k = 1; k + 1 < index.Size(); ++k) {
        if (!index.IsIdentifier(k) || index.Text(k) != function.Name || !index.Is(k + 1, "("))
            continue;
        if ((index.IsIdentifier(k - 1) && index.Text(k - 1) != "return") || index.Is(k - 1, "::") ||
            index.Is(k - 1, "*") || index.Is(k - 1, "&") || index.Is(k - 1, "~"))
            continue;
        const std::size_t close = index.Match(k + 1);
        if (close >= index.Size() ||
            (k < function.Open && close + 8 > function.Open && close < function.Open))
            continue; // the definition itself
        calls.push_back({k, index.SplitList(k + 2, close)});
    }
    return calls;
}

// The values an argument takes: a constant, or the counter of a loop around the call over its range.
std::optional<std::set<std::int64_t>> ValuesOf(const TSketchIndex& index, const TCall& call,
                                               TTokenRange range) {
    if (const auto value = index.Value(range.first, range.second))
        return std::set<std::int64_t>{*value};
    for (const auto& loop : call.Loops) {
        if (loop.To - loop.From > kMostValues)
            continue;
        std::set<std::int64_t> values;
        bool all = loop.To > loop.From;
        for (std::int64_t i = loop.From; all && i < loop.To; ++i) {
            const auto value = index.ValueWith(range.first, range.second, loop.Variable, i);
            if (value)
                values.insert(*value);
            all = value.has_value();
        }
        if (all)
            return values;
    }
    return std::nullopt;
}

// The parameter that a range is, alone: its index among the function's parameters.
std::optional<std::size_t> ParameterOf(const TSketchIndex& index, const TFunction& function,
                                       TTokenRange range) {
    std::size_t b = range.first;
    // Under a cast: (uint8_t)n, byte(n).
    while (b + 1 < range.second && (index.Is(b, "(") || index.IsIdentifier(b)) &&
           !(index.IsIdentifier(b) && b + 1 == range.second))
        ++b;
    std::size_t e = range.second;
    while (e > b + 1 && index.Is(e - 1, ")"))
        --e;
    if (e != b + 1 || !index.IsIdentifier(b))
        return std::nullopt;
    const auto names = Parameters(index, function);
    const auto it = std::find(names.begin(), names.end(), index.Text(b));
    if (it == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

// Whether a display is handed to code the program does not hold: an argument of a call or a constructor
// that is no function of the program and no method of the display.
bool HandedOn(const TSketchIndex& index, const std::set<std::string_view>& displays) {
    std::set<std::string_view> functions;
    for (const auto& function : index.Functions())
        functions.insert(function.Name);
    for (std::size_t k = 1; k < index.Size(); ++k) {
        if (!index.IsIdentifier(k) || !displays.contains(index.Text(k)))
            continue;
        std::size_t before = k - 1;
        if (index.Is(before, "&") && before > 0)
            --before;
        if (!index.Is(before, "(") && !index.Is(before, ","))
            continue;
        // The call the argument is in.
        std::size_t open = before;
        while (open > 0 && !(index.Is(open, "(") && index.Match(open) > k))
            --open;
        if (open == 0 || !index.IsIdentifier(open - 1))
            return true;
        const std::string_view callee = index.Text(open - 1);
        if (!functions.contains(callee))
            return true;
    }
    return false;
}

void Run(const TSketchIndex& index, TReport& report) {
    std::set<std::int64_t> loaded;
    std::set<std::string_view> displays;
    bool creates = false;
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (!index.IsCreate(call) || call.Args.empty())
                continue;
            creates = true;
            displays.insert(index.Text(call.Receiver));
            if (const auto values = ValuesOf(index, call, call.Args[0])) {
                loaded.insert(values->begin(), values->end());
                continue;
            }
            // A loader of the program's own, given the slot: the values of every call of it.
            const auto parameter = ParameterOf(index, function, call.Args[0]);
            const auto calls = parameter ? CallsOf(index, function) : std::vector<TCallOf>();
            if (calls.empty())
                return;
            for (const auto& [name, arguments] : calls) {
                const auto value = *parameter < arguments.size() ? index.Value(arguments[*parameter].first,
                                                                               arguments[*parameter].second)
                                                                 : std::nullopt;
                if (!value)
                    return;
                loaded.insert(*value);
            }
        }
    }
    if (!creates || index.LoadsInMacro() || HandedOn(index, displays))
        return;
    // A load written where no function of the program holds it (a lambda at file level): out of sight.
    std::size_t seen = 0;
    std::size_t written = 0;
    for (const auto& function : index.Functions())
        seen +=
            static_cast<std::size_t>(std::count_if(function.Calls.begin(), function.Calls.end(),
                                                   [&](const TCall& call) { return index.IsCreate(call); }));
    for (std::size_t k = 1; k + 1 < index.Size(); ++k) {
        if (index.IsIdentifier(k) && IsCreateMethod(index.Text(k)) && index.Is(k + 1, "(") &&
            (index.Is(k - 1, ".") || index.Is(k - 1, "->")))
            ++written;
    }
    if (written > seen)
        return;
    // The 5 x 10 font, asked for in a call on the display (begin(16, 1, LCD_5x10DOTS)): 4 slots, read
    // otherwise.
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (call.Plain || !displays.contains(index.Text(call.Receiver)))
                continue;
            for (std::size_t k = call.Open; k < call.Close; ++k) {
                if (index.IsIdentifier(k) && index.Text(k).find("5x10") != std::string_view::npos)
                    return;
            }
        }
    }
    std::set<std::int64_t> slots;
    for (const auto value : loaded) {
        if (value < 0 || value >= 2 * kSlots)
            return; // a slot a library keeps its own way
        slots.insert(value % kSlots);
    }
    const auto report1 = [&](std::size_t token, std::int64_t code, const std::string& call) {
        const std::int64_t slot = code % kSlots;
        if (slots.contains(slot))
            return;
        std::string list;
        for (const auto s : slots)
            list += (list.empty() ? "" : ", ") + std::to_string(s);
        report.Warn(&kRuleUnloadedSlot, token,
                    call + " shows slot " + std::to_string(slot) +
                        ", which nothing in the program loads: the display shows whatever its character "
                        "memory holds there",
                    "load a character into slot " + std::to_string(slot) +
                        " with createChar first, or write a slot the program loads (" + list + ")");
    };
    for (const auto& function : index.Functions()) {
        for (const auto& call : function.Calls) {
            if (call.Plain || index.Text(call.Method) != "write" || call.Args.size() != 1 ||
                !displays.contains(index.Text(call.Receiver)))
                continue;
            if (const auto value = index.Value(call.Args[0].first, call.Args[0].second)) {
                if (*value >= 0 && *value < 2 * kSlots)
                    report1(call.Receiver, *value,
                            index.CallText(call) + "(" + RangeText(index, call.Args[0]) + ")");
                continue;
            }
            // A writer of the program's own, given the code: each call of it with a code.
            const auto parameter = ParameterOf(index, function, call.Args[0]);
            if (!parameter)
                continue;
            for (const auto& [name, arguments] : CallsOf(index, function)) {
                if (*parameter >= arguments.size())
                    continue;
                const auto value = index.Value(arguments[*parameter].first, arguments[*parameter].second);
                if (value && *value >= 0 && *value < 2 * kSlots)
                    report1(name, *value,
                            std::string(function.Name) + "(" + RangeText(index, arguments[*parameter]) + ")");
            }
        }
    }
}

} // namespace

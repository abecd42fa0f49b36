// The order of the display calls: setup() then loop(), through the sketch's own functions, as the program
// reaches them.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

// "Icons icons(lcd);", "MyUi ui;", "Icons icons{lcd};" where Icons is a function of the sketch (its class's
// constructor), at the class's name. Not a copy ("= ..."), not a declaration of a function returning the
// class ("Icons make(LCD& l);"), not an extern declaration.
bool TSketchIndex::IsConstruction(std::size_t type) const {
    if (!IsIdentifier(type) || !IsIdentifier(type + 1) || FunctionNamed(Text(type)) == kNoFunction ||
        FunctionNamed(Text(type + 1)) != kNoFunction || IsStatementKeyword(Text(type)))
        return false;
    if (type > 0 && (Is(type - 1, ".") || Is(type - 1, "->") || Is(type - 1, "::") ||
                     Is(type - 1, "extern") || Is(type - 1, "typedef")))
        return false;
    const std::size_t after = type + 2;
    if (Is(after, ";"))
        return true;
    if (!Is(after, "(") && !Is(after, "{"))
        return false;
    // Parameters, not arguments: a type and a name, or a type and & or *.
    const std::size_t end = std::min(Match(after), toks_.size());
    for (std::size_t t = after + 1; t < end; ++t) {
        if (IsIdentifier(t) &&
            (IsIdentifier(t + 1) || ((Is(t + 1, "&") || Is(t + 1, "*")) &&
                                     (Is(t + 2, ",") || Is(t + 2, ")") || IsIdentifier(t + 2)))))
            return false;
    }
    return true;
}

TCall TSketchIndex::ConstructionCall(std::size_t type, std::size_t limit) const {
    TCall call;
    call.Plain = true;
    call.Construction = true;
    call.Receiver = call.Method = type;
    call.Open = type + 2;
    call.Close = Is(call.Open, ";") ? call.Open : std::min(Match(call.Open), limit);
    if (call.Close > call.Open)
        call.Args = SplitList(call.Open + 1, call.Close);
    return call;
}

// The objects of the sketch's own classes declared at namespace level, in the order of the files: their
// constructors run before setup(). Function bodies, class bodies and initialisers are not namespace level.
void TSketchIndex::FindConstructions() {
    auto function = functions_.begin();
    for (std::size_t k = 0; k < toks_.size(); ++k) {
        while (function != functions_.end() && function->Close < k)
            ++function;
        if (function != functions_.end() && function->Open == k) {
            k = function->Close;
            continue;
        }
        if (Is(k, "{")) {
            bool body = k > 0 && Is(k - 1, "=");
            for (std::size_t b = k; b > 0 && !body && !Is(b - 1, ";") && !Is(b - 1, "}") && !Is(b - 1, "{");
                 --b)
                body = IsOneOf(Text(b - 1), {"class", "struct", "union", "enum"});
            if (body)
                k = std::min(Match(k), toks_.size());
            continue;
        }
        if (IsConstruction(k)) {
            constructions_.push_back(ConstructionCall(k, toks_.size()));
            k += 1;
        }
    }
}

void TSketchIndex::WalkFunction(std::size_t f, std::vector<const TCall*>& via, std::vector<TEvent>& events,
                                std::vector<bool>& active) const {
    active[f] = true;
    for (const auto& call : functions_[f].Calls) {
        if (events.size() >= kMostEvents)
            break;
        if (call.Plain) {
            const std::size_t callee = FunctionNamed(Text(call.Method));
            if (callee == kNoFunction || active[callee] || via.size() >= kMostWalkDepth)
                continue;
            via.push_back(&call);
            WalkFunction(callee, via, events, active);
            via.pop_back();
            continue;
        }
        if (DisplayOf(call) == nullptr)
            continue;
        const std::string_view method = Text(call.Method);
        TEventKind kind = TEventKind::Print;
        if (IsCreateMethod(method))
            kind = TEventKind::Create;
        else if (IsStartMethod(method))
            kind = TEventKind::Start;
        else if (IsPositionMethod(method))
            kind = TEventKind::Position;
        events.push_back({kind, &call, via});
    }
    active[f] = false;
}

void TSketchIndex::Walk() {
    FindConstructions();
    const std::size_t setup = FunctionNamed("setup");
    std::vector<bool> called(functions_.size(), false);
    for (const auto& function : functions_) {
        for (const auto& call : function.Calls) {
            if (call.Plain) {
                const std::size_t callee = FunctionNamed(Text(call.Method));
                if (callee != kNoFunction && &functions_[callee] != &function)
                    called[callee] = true;
            }
        }
    }
    // The global objects' constructors run before setup(): their calls open its run. Without a setup() they
    // are left to stand alone, as functions nothing calls.
    if (setup != kNoFunction) {
        for (const auto& construction : constructions_)
            called[FunctionNamed(Text(construction.Method))] = true;
    }
    std::vector<std::size_t> roots;
    for (const std::string_view entry : {std::string_view("setup"), std::string_view("loop")}) {
        const std::size_t f = FunctionNamed(entry);
        if (f != kNoFunction)
            roots.push_back(f);
    }
    for (std::size_t f = 0; f < functions_.size(); ++f) {
        if (!called[f] && functions_[f].Name != "setup" && functions_[f].Name != "loop")
            roots.push_back(f);
    }
    std::vector<bool> active(functions_.size(), false);
    for (const std::size_t f : roots) {
        TRun run;
        run.Root = functions_[f].Name;
        std::vector<const TCall*> via;
        if (f == setup) {
            for (const auto& construction : constructions_) {
                via.push_back(&construction);
                WalkFunction(FunctionNamed(Text(construction.Method)), via, run.Events, active);
                via.pop_back();
            }
        }
        WalkFunction(f, via, run.Events, active);
        runs_.push_back(std::move(run));
    }
}

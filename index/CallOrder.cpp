// The order of the display calls: setup() then loop(), through the sketch's own functions, as the program
// reaches them.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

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
        WalkFunction(f, via, run.Events, active);
        runs_.push_back(std::move(run));
    }
}

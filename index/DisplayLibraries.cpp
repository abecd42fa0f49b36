// Which library each display is: its class, the headers included, its constructor's arguments and the
// methods called on it, against the LCD library table.
#include "index/IndexParts.h"

#include "csource/Literals.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

bool IsFlashLoader(std::string_view method) {
    for (const auto& library : LcdLibraries()) {
        if (!library.FlashLoader.empty() && library.FlashLoader == method)
            return true;
    }
    return false;
}

bool IsCreateMethod(std::string_view method) {
    return method == "createChar" || IsFlashLoader(method);
}

namespace {

std::string LibraryNames(const std::vector<const TLcdLibraryInfo*>& libraries) {
    std::string names;
    for (std::size_t i = 0; i < libraries.size(); ++i)
        names += (i == 0 ? "" : i + 1 == libraries.size() ? " or " : ", ") + std::string(libraries[i]->Name);
    return names;
}

} // namespace

void TSketchIndex::ResolveDisplays() {
    // The display objects: receivers of createChar, and objects of a library's class.
    std::set<std::string, std::less<>> names;
    for (const auto& function : functions_) {
        for (const auto& call : function.Calls) {
            if (IsCreate(call))
                names.insert(std::string(Text(call.Receiver)));
        }
    }
    for (const auto& [name, object] : objects_) {
        for (const auto& library : LcdLibraries()) {
            if (HasClass(library, object.Class)) {
                names.insert(name);
                break;
            }
        }
    }
    // The methods called on each object, which can tell variants apart.
    std::map<std::string_view, std::set<std::string_view>> methods;
    for (std::size_t k = 2; k + 1 < toks_.size(); ++k) {
        if (Is(k + 1, "(") && IsIdentifier(k) && (Is(k - 1, ".") || Is(k - 1, "->")) && IsIdentifier(k - 2))
            methods[Text(k - 2)].insert(Text(k));
    }
    // The names the variants' headers alone declare, where the sketch uses them.
    std::unordered_set<std::string_view> identifiers;
    for (const auto& library : LcdLibraries()) {
        for (const auto own : library.OwnNames)
            identifiers.insert(own);
    }
    std::unordered_set<std::string_view> used;
    for (std::size_t i = 0; i < toks_.size(); ++i) {
        if (IsIdentifier(i) && identifiers.contains(Text(i)))
            used.insert(Text(i));
    }
    identifiers = std::move(used);
    std::vector<const TLcdLibraryInfo*> byHeader;
    for (const auto& library : LcdLibraries()) {
        for (const auto header : library.Headers) {
            if (included_.contains(header)) {
                byHeader.push_back(&library);
                break;
            }
        }
    }
    for (const auto& name : names) {
        TDisplay display;
        display.Name = name;
        const auto object = objects_.find(name);
        std::vector<const TLcdLibraryInfo*> candidates;
        if (object != objects_.end() && !object->second.Conflict) {
            display.Class = object->second.Class;
            display.ConstructorArguments = object->second.Arguments;
            display.NumberFirstArgument = object->second.NumberFirst;
            for (const auto& library : LcdLibraries()) {
                if (HasClass(library, display.Class))
                    candidates.push_back(&library);
            }
            if (candidates.empty())
                display.Why = "'" + name + "' is a '" + display.Class + "', a class of no library known here";
        } else if (object != objects_.end()) {
            display.Why = "'" + name + "' is declared with classes of two libraries";
        } else {
            std::set<std::string_view> classes;
            for (const auto* library : byHeader)
                classes.insert(library->Classes.front());
            if (classes.size() == 1)
                candidates = byHeader;
            else
                display.Why =
                    "'" + name + "' is not declared in the sketch, and " +
                    (byHeader.empty() ? "no LCD library is included" : "several LCD libraries are included");
        }
        // Narrow the variants that share a class name by what the sketch does with the object; a test that
        // would leave none is not applied.
        auto narrow = [&candidates](auto keep) {
            std::vector<const TLcdLibraryInfo*> kept;
            for (const auto* library : candidates) {
                if (keep(*library))
                    kept.push_back(library);
            }
            if (!kept.empty())
                candidates = std::move(kept);
        };
        if (candidates.size() > 1) {
            // Where the sketch's includes tell a header apart (hd44780_I2Cexp.h, LCD.h), only those.
            narrow([&](const TLcdLibraryInfo& library) {
                return std::any_of(library.Headers.begin(), library.Headers.end(),
                                   [&](std::string_view h) { return included_.contains(h); });
            });
            if (display.ConstructorArguments >= 0) {
                narrow([&](const TLcdLibraryInfo& library) {
                    return library.ConstructorArguments.empty() ||
                           std::find(library.ConstructorArguments.begin(), library.ConstructorArguments.end(),
                                     display.ConstructorArguments) != library.ConstructorArguments.end();
                });
            }
            // A name only one variant's header declares (POSITIVE, an address enumerator).
            for (const auto* library : std::vector(candidates)) {
                for (const auto own : library->OwnNames) {
                    if (identifiers.contains(own)) {
                        narrow([&](const TLcdLibraryInfo& other) {
                            return std::find(other.OwnNames.begin(), other.OwnNames.end(), own) !=
                                   other.OwnNames.end();
                        });
                        break;
                    }
                }
            }
            if (display.NumberFirstArgument)
                narrow([](const TLcdLibraryInfo& library) { return library.NumberFirstArgument; });
            const auto& called = methods[name];
            for (const auto method : called) {
                if (IsStartMethod(method))
                    narrow([&](const TLcdLibraryInfo& library) {
                        return std::find(library.StartMethods.begin(), library.StartMethods.end(), method) !=
                               library.StartMethods.end();
                    });
            }
            for (const auto method : called) {
                narrow([&](const TLcdLibraryInfo& library) {
                    return std::find(library.OwnMethods.begin(), library.OwnMethods.end(), method) !=
                           library.OwnMethods.end();
                });
            }
        }
        display.Candidates = std::move(candidates);
        if (display.Candidates.size() > 1)
            display.Why = "'" + name + "' may be " + LibraryNames(display.Candidates) +
                          ", and the sketch does not show which";
        displays_.emplace(name, std::move(display));
    }
}

const TDisplay* TSketchIndex::Display(std::string_view name) const {
    const auto it = displays_.find(name);
    return it == displays_.end() ? nullptr : &it->second;
}

const TDisplay* TSketchIndex::DisplayOf(const TCall& call) const {
    return call.Plain ? nullptr : Display(Text(call.Receiver));
}

bool TSketchIndex::StartedAnywhere(const TDisplay& display) const {
    if (started_.contains(display.Name))
        return true;
    // A start through a reference or a pointer (a function's parameter): another name of the same class,
    // or a receiver of no known class.
    for (const auto receiver : started_) {
        const TDisplay* other = Display(receiver);
        if (other == nullptr || other->Class.empty() || other->Class == display.Class)
            return true;
    }
    return false;
}

std::string TSketchIndex::CallText(const TCall& call) const {
    if (call.Plain)
        return std::string(Text(call.Method));
    return std::string(Text(call.Receiver)) + std::string(Text(call.Receiver + 1)) +
           std::string(Text(call.Method));
}

// Prints the libraries glyphkiln-cli sketch writes for, one a line: the command-line name and the record's
// Key (the folder of its stand-in), for the scripts that compile every generated sketch.
#include "arduino/LcdLibraries.h"

#include <iostream>

int main() {
    for (const auto* library : SketchLibraries())
        std::cout << library->Sketch.Name << ' ' << library->Key << '\n';
    return 0;
}

/*
 * Writes a character's eight row values as a byte array declaration, putting a placeholder where
 * the name is empty.
 */
#include "model/Character.h"

std::string DeclarationLine(const std::string& name, const TRowValues& rowValues) {
    std::string line = "byte ";
    line += name.empty() ? std::string("<Array Name>") : name;
    line += "[8] = {";
    for (int row = 0; row < kRows; ++row) {
        if (row > 0)
            line += ", ";
        line += std::to_string(rowValues[row]);
    }
    line += "};";
    return line;
}

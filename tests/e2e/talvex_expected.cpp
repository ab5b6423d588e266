/*
 * Builds the fixed-column lines that the tests feed to talvex and expect back from it. Each writer
 * passes its fields through one width check and joins them with fixed runs of blanks, so a
 * mistyped field throws instead of shifting the columns after it.
 */
#include "talvex_expected.hpp"

#include <stdexcept>

#include "texts.hpp"

namespace e2e::talvex_expected {
namespace {

// Hands back its own argument, not a copy, so the result is good only as long as that string
// lives; the writers use it up within one expression.
const std::string& sized(const std::string& text, std::size_t width, const char* what) {
    if (text.size() != width)
        throw std::invalid_argument(std::string(what) + " \"" + text + "\" is not " + std::to_string(width) + " columns");
    return text;
}

}  // namespace

// Columns 12 and 28-30 are the blanks between fields; the line has 66 columns before its line
// feed.
std::string pdb_line(const PdbAtom& a) {
    return sized(a.record, 6, "record") + sized(a.serial, 5, "serial") + " " + sized(a.name, 4, "atom name") +
           sized(a.altloc, 1, "altloc") + sized(a.residue, 4, "residue") + sized(a.chain, 1, "chain") +
           sized(a.number, 4, "number") + sized(a.insertion, 1, "insertion") + "   " + sized(a.x, 8, "x") +
           sized(a.y, 8, "y") + sized(a.z, 8, "z") + "  1.00  0.00\n";
}

std::string coordinate_record(const std::string& x, const std::string& y, const std::string& z,
                              const std::string& number, const std::string& residue, const std::string& name) {
    // The number falls in columns 46-50, the residue name in 66-69 and the atom name in 76-79.
    return sized(x, 10, "x") + sized(y, 10, "y") + sized(z, 10, "z") + blanks(15) + sized(number, 5, "number") +
           blanks(15) + sized(residue, 4, "residue") + blanks(6) + sized(name, 4, "atom name") + "\n";
}

std::string at_default(const std::string& number, const std::string& residue, const std::string& name) {
    // The same point as PdbAtom's default x, y and z, written with five decimals instead of three.
    return coordinate_record("   1.00000", "   2.00000", "   3.00000", number, residue, name);
}

// The number has 4 columns here but 5 in a coordinate record, so residue 1 is "   1" here and "
// 1" there.
std::string sequence_line(const std::string& index, const std::string& number, const std::string& residue) {
    return sized(index, 4, "index") + " " + sized(number, 4, "number") + " " + sized(residue, 4, "residue") + "\n";
}

}  // namespace e2e::talvex_expected

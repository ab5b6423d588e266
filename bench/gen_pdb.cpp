// Writes a large PDB file for the benchmark.
//
//   gen_pdb tile TEMPLATE ATOMS OUT   ATOMS atom lines, tiling the ATOM and
//                                     HETATM lines of TEMPLATE
//   gen_pdb long TEMPLATE BYTES OUT   one line of BYTES bytes, no line feed:
//                                     TEMPLATE's first atom line, then blanks
//
// Each copy of the template is shifted on a 20 x 20 x 20 grid of 40 A steps, the first
// copy unshifted (coordinates stay within -999.999..9999.999, the 8-column field), takes
// the next residue numbers (wrapped to 1..9999, the 4-column field) and the
// next serial numbers (wrapped to 1..99999). Everything else, hydrogens
// included, is copied unchanged.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct TemplateAtom {
    std::string line;            // 80 columns, blank-padded
    std::int64_t milli[3];       // x, y, z in thousandths of an angstrom
    int residue_index;           // 0-based index of its residue in the template
};

std::int64_t parse_milli(const std::string& field) {
    return static_cast<std::int64_t>(std::llround(std::strtod(field.c_str(), nullptr) * 1000.0));
}

std::vector<TemplateAtom> load_template(const char* path, int& residues) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "gen_pdb: cannot read " << path << "\n";
        std::exit(1);
    }
    std::vector<TemplateAtom> atoms;
    std::string line, last_residue;
    residues = 0;
    while (std::getline(in, line)) {
        if (line.compare(0, 4, "ATOM") != 0 && line.compare(0, 6, "HETATM") != 0) continue;
        line.resize(80, ' ');
        TemplateAtom atom{line, {}, 0};
        for (int k = 0; k < 3; ++k) atom.milli[k] = parse_milli(line.substr(30 + 8 * k, 8));
        const std::string residue = line.substr(17, 10);  // name, chain, number, insertion code
        if (atoms.empty() || residue != last_residue) ++residues;
        last_residue = residue;
        atom.residue_index = residues - 1;
        atoms.push_back(std::move(atom));
    }
    if (atoms.empty()) {
        std::cerr << "gen_pdb: no atom lines in " << path << "\n";
        std::exit(1);
    }
    return atoms;
}

// Right-aligns a non-negative integer in `width` columns.
void put_integer(char* out, std::int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = value > 0 || i == width - 1 ? static_cast<char>('0' + value % 10) : ' ';
        value /= 10;
    }
}

// Writes thousandths as an 8-column "%8.3f".
void put_coordinate(char* out, std::int64_t milli) {
    const bool negative = milli < 0;
    std::uint64_t m = static_cast<std::uint64_t>(negative ? -milli : milli);
    char text[16];
    int n = 0;
    for (int i = 0; i < 3; ++i) { text[n++] = static_cast<char>('0' + m % 10); m /= 10; }
    text[n++] = '.';
    do { text[n++] = static_cast<char>('0' + m % 10); m /= 10; } while (m > 0);
    if (negative) text[n++] = '-';
    std::memset(out, ' ', 8);
    for (int i = 0; i < n; ++i) out[7 - i] = text[i];
}

// -400..360 A in 40 A steps; the first copy stays where the template is.
std::int64_t grid_step(long long index) { return ((index % 20 + 10) % 20 - 10) * 40000; }

void write_all(std::FILE* out, const char* data, std::size_t size) {
    if (std::fwrite(data, 1, size, out) != size) {
        std::perror("gen_pdb: write");
        std::exit(1);
    }
}

void tile(const std::vector<TemplateAtom>& atoms, int residues, long long count, std::FILE* out) {
    std::vector<char> buffer;
    buffer.reserve(1 << 20);
    for (long long i = 0; i < count; ++i) {
        const long long copy = i / static_cast<long long>(atoms.size());
        const TemplateAtom& atom = atoms[static_cast<std::size_t>(i % static_cast<long long>(atoms.size()))];
        const std::int64_t shift[3] = {grid_step(copy), grid_step(copy / 20), grid_step(copy / 400)};
        char line[81];
        std::memcpy(line, atom.line.data(), 80);
        line[80] = '\n';
        put_integer(line + 6, i % 99999 + 1, 5);
        put_integer(line + 22, (copy * residues + atom.residue_index) % 9999 + 1, 4);
        for (int k = 0; k < 3; ++k) put_coordinate(line + 30 + 8 * k, atom.milli[k] + shift[k]);
        buffer.insert(buffer.end(), line, line + 81);
        if (buffer.size() >= (1 << 20) - 81) {
            write_all(out, buffer.data(), buffer.size());
            buffer.clear();
        }
    }
    write_all(out, buffer.data(), buffer.size());
}

void long_line(const std::vector<TemplateAtom>& atoms, long long bytes, std::FILE* out) {
    std::vector<char> blanks(1 << 20, ' ');
    const long long head = std::min<long long>(bytes, 80);
    write_all(out, atoms.front().line.data(), static_cast<std::size_t>(head));
    for (long long left = bytes - head; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(blanks.size())));
        write_all(out, blanks.data(), n);
        left -= static_cast<long long>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[1], "tile") != 0 && std::strcmp(argv[1], "long") != 0)) {
        std::cerr << "usage: gen_pdb tile|long TEMPLATE ATOMS|BYTES OUT\n";
        return 2;
    }
    int residues = 0;
    const std::vector<TemplateAtom> atoms = load_template(argv[2], residues);
    const long long amount = std::atoll(argv[3]);
    std::FILE* out = std::fopen(argv[4], "wb");
    if (!out) {
        std::perror(argv[4]);
        return 1;
    }
    if (argv[1][0] == 't')
        tile(atoms, residues, amount, out);
    else
        long_line(atoms, amount, out);
    if (std::fclose(out) != 0) {
        std::perror("gen_pdb: close");
        return 1;
    }
    return 0;
}

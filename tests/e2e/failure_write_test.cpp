// Failure reports of refused writes: standard output on a full device or a
// pipe nobody reads, and an output file past the file-size limit. A refused
// write is a report and an exit status, never a death by signal.
#include "cases.hpp"
#include "talvex_expected.hpp"

namespace e2e {
namespace {

using namespace talvex_expected;

const std::string pdb = pdb_line({}) + pdb_line({.name = " CB "});

// The first question already fails, so no answer is read and nothing is made.
const std::vector<Case> first_question_refused = {
    {
        .name = "talvex",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = answers,
        .status = 38,
    },
    {
        .name = "merisk",
        .program = "merisk",
        .before = {{"in.crd", one_atom_coordinate_list}},
        .input = "in.crd\nradii\n",
        .status = 38,
    },
};

void expect_refused(OutputKind output, const std::string& reason) {
    for (Case c : first_question_refused) {
        c.err = reason + "\nsevere (38): error during write, unit " + (c.program == "talvex" ? "6" : "-1") +
                ", file stdout\n";
        for (InputKind kind : all_input_kinds) {
            SCOPED_TRACE(c.program + " with standard input from a " + input_kind_name(kind));
            RunOptions options;
            options.input_kind = kind;
            options.output_kind = output;
            expect_case(c, options);
        }
    }
}

TEST(WriteFailure, StandardOutputIsFull) { expect_refused(OutputKind::full_device, "No space left on device"); }

TEST(WriteFailure, StandardOutputReaderHasGone) { expect_refused(OutputKind::closed_pipe, "Broken pipe"); }

// With no standard output at all the first question is refused before any
// file is opened.
TEST(WriteFailure, StandardOutputClosed) { expect_refused(OutputKind::closed, "Bad file descriptor"); }

// The limit ends the coordinate list after its title and first record, as
// the list of the first atom alone: the second record is refused whole, and
// the sequence list keeps its line.
TEST(WriteFailure, CoordinateListPastFileSizeLimit) {
    const Case c = {
        .name = "file_size_limit",
        .program = "talvex",
        .before = {{"in.pdb", pdb}},
        .input = answers,
        .out = questions,
        .err = "File too large\nsevere (38): error during write, unit 2, file {DIR}/coords\n",
        .status = 38,
        .made = {{"coords", one_atom_coordinate_list}, {"seq", one_atom_sequence_list}},
    };
    for (InputKind kind : all_input_kinds) {
        SCOPED_TRACE(input_kind_name(kind));
        RunOptions options;
        options.input_kind = kind;
        options.file_size_limit = static_cast<long>(one_atom_coordinate_list.size());
        expect_case(c, options);
    }
}

}  // namespace
}  // namespace e2e

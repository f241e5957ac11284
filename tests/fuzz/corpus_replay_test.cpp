// Every input the fuzzer kept goes through the whole program again, under the
// sanitizers of this build: what once crashed must never crash again.
#include <filesystem>

#include "fuzz/score_file_run.h"
#include "test_support.h"

namespace kotena {
namespace {

TEST(corpus_replay_test, every_kept_input_runs_through) {
    test::Temp_dir dir;
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KOTENA_SOURCE_DIR) / "fuzz" / "corpus")) {
        SCOPED_TRACE(entry.path().filename().string());
        run_score_file(test::read_file(entry.path().string()), dir.path("input.csv"));
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
    // Sound files from the corpus, Shift-JIS and UTF-8, really reach the writers.
    for (const char* sound : {"two-classes.csv", "utf8-lf.csv"})
        EXPECT_GT(run_score_file(test::read_file(std::string(KOTENA_SOURCE_DIR) + "/fuzz/corpus/" + sound),
                                 dir.path("input.csv")),
                  0u)
            << sound;
}

}  // namespace
}  // namespace kotena

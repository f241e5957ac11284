// kotena-batch: the window's processing and output without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "app/batch_run.h"

using namespace kotena;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Batch_options options;
    std::string problem;
    switch (parse_batch_options(args, options, problem)) {
        case Parse_outcome::help:
            std::fputs(batch_usage().c_str(), stdout);
            return 0;
        case Parse_outcome::bad_usage:
            std::fputs(("kotena-batch: " + problem + "\n" + batch_usage()).c_str(), stderr);
            return 3;
        case Parse_outcome::run:
            break;
    }

    // No iostreams: setting them up would take a good part of a short run.
    return run_batch(options, stdout, stderr);
}

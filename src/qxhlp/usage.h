/*
 * The usage text UsageError prints after the problem; each line brings its own newline, the last
 * included.
 */
#pragma once

namespace qx::qxhlp {

inline constexpr const char* kUsageLines =
    "Usage: qxhlp check [FILE]\n"
    "       qxhlp list [FILE]\n"
    "       qxhlp from-info [-o OUT] FILE...\n"
    "       qxhlp from-markdown [-o OUT] FILE...\n"
    "       qxhlp from-man [-o OUT] PAGE...\n"
    "       qxhlp --help | --version\n";

}  // namespace qx::qxhlp

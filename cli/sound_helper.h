#pragma once
// mz80tape is linked statically, which spares every start the dynamic
// loader's work; such a program cannot load libsndfile. Its sound commands run
// in the companion program mz80tape-sound, the same commands linked
// dynamically, which this one replaces itself with.

namespace quenlo::cli {

// Runs mz80tape-sound with this program's arguments; returns only when that
// fails, with the exit code after saying why.
int run_sound_helper(char** argv);

}  // namespace quenlo::cli

#pragma once
// The pages of the main frame, in the order of their tabs: the program and the benchmarks of
// the user's commands register the same ones.
void RegisterProgramPages();

#pragma once
// What the program does with memory it frees.

// Memory the program frees stays with it for what it asks for next, large blocks included. A
// page of fresh memory costs a fault on its first touch, which on some machines outweighs the
// work done in it: the megabytes a plan's load frees then serve the lists and pictures filled
// next. Called once, before the program allocates much.
void KeepFreedMemoryForReuse();

// Gives the memory the program holds freed back to the system. Called once a plan has replaced
// another and been shown: what the closed plan held is not needed again, and the program keeps
// no more than a fresh start on the plan now open would.
void GiveBackFreedMemory();

#pragma once
// What the program sets up first, before any picture is made: the memory allocator keeps
// picture memory for reuse (PictureMemory.h) and Qt's worker pool keeps its thread
// (WorkerThreads.h). Benchmarks call it too, so that they measure the process the program is.

void SetUpProgramProcess();

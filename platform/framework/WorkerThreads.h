#pragma once
// Qt spreads some of its own work over the threads of its global pool (scaling and converting
// large pictures among it) and waits for every part: a pool thread that cannot be started, as
// happens when the process runs short of memory, leaves that wait hanging for good. The program
// gives the pool one thread, started at start-up while there is room and kept for good, so that
// no later work of Qt's depends on starting a thread. The program's own work on several
// threads does not go through that pool.

// Call once at start-up, before any picture work.
void KeepQtWorkerThreads();

// The processors this process may run on: fewer than the machine has when it is limited to some
// of them (taskset, a container's share). At least 1.
unsigned ProcessorsToRunOn();

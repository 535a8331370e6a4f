#pragma once
// Qt spreads some of its own work over the threads of its global pool (scaling and converting
// large pictures among it) and waits for every part: a pool thread that cannot be started, as
// happens when the process runs short of memory, leaves that wait hanging for good. The program
// gives the pool one thread, started at start-up while there is room and kept for good, so that
// no later work of Qt's depends on starting a thread. The program's own work on several
// threads does not go through that pool.

#include <cstdint>
#include <functional>

// Call once at start-up, before any picture work.
void KeepQtWorkerThreads();

// The processors this process may run on: fewer than the machine has when it is limited to some
// of them (taskset, a container's share). At least 1.
unsigned ProcessorsToRunOn();

// Runs work(0) on this thread and work(1) .. work(threads - 1) on threads of their own, and
// returns once all have returned. A helper starts only while `helperRoom` bytes of address space
// are left for it and for each helper started just before it, which may not have taken its room
// yet. Where no more threads or no more room are to be had, even for the bookkeeping of one
// more thread, those there are do the rest: each work takes its share from what is left. What
// one of them raised is raised once all have returned.
void RunOnThreads(unsigned threads, int64_t helperRoom, const std::function<void(unsigned)>& work);

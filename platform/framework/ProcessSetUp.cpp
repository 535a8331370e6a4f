/*
 * Hands each process-wide setting to its own module, picture memory first.
 */
#include "ProcessSetUp.h"

#include "PictureMemory.h"
#include "WorkerThreads.h"

void SetUpProgramProcess() {
  KeepPictureMemoryForReuse();
  KeepQtWorkerThreads();
}

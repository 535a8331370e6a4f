#pragma once
// How far the process's peak resident memory rose above what was resident when the object was
// made: Linux's peak (VmHWM) is set back to the resident memory then. Where it cannot be set
// back, the rise is measured from the earlier peak, and a lower rise goes unseen.

class PeakMemory {
public:
  PeakMemory();
  double RiseMB() const;

private:
  double startMB_;
};

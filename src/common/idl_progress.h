#ifndef ZEPH_COMMON_IDL_PROGRESS_H
#define ZEPH_COMMON_IDL_PROGRESS_H

// Receives the progress of a download, in bytes as libcurl reports it. Answering anything
// but 0 aborts the transfer.
class IDlProgress {
 public:
  virtual ~IDlProgress() = default;
  virtual int vprogress(double total, double now, double uploadTotal, double uploadNow) = 0;
};

#endif  // ZEPH_COMMON_IDL_PROGRESS_H

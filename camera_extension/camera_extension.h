// What the program asks of its virtual camera's extension. The loopback extension is the
// system's; tests install their own.
#pragma once

namespace camera_extension {

class CameraExtension {
 public:
  virtual ~CameraExtension() = default;
  virtual void query() = 0;
  virtual int state() const = 0;
  virtual bool runsFromApplications() const { return true; }
  virtual void requestActivation() = 0;
  virtual void requestDeactivation() = 0;
};

}  // namespace camera_extension

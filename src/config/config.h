#ifndef ZEPH_CONFIG_CONFIG_H
#define ZEPH_CONFIG_CONFIG_H

#include <QObject>
#include <QString>

// A program-wide configuration object that the settings store creates at its first use
// and never destroys; it holds no values of its own yet.
class Config : public QObject {
 public:
  // The one object, created on the first call (with `parent` then) and kept for good.
  static Config* instance(QObject* parent = nullptr);
  bool initialise();
  ~Config() override;

 private:
  explicit Config(QObject* parent) : QObject(parent) {}

  QString m_name;
};

#endif  // ZEPH_CONFIG_CONFIG_H

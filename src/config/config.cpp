#include "config/config.h"

#include <QDebug>

Config* Config::instance(QObject* parent) {
  // Never deleted: the object lives as long as the process.
  static Config* const config = new Config(parent);
  return config;
}

bool Config::initialise() { return true; }

Config::~Config() { qDebug("[%s]", "~Config"); }

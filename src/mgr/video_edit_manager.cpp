#include "mgr/video_edit_manager.h"

CVideoEditManager::CVideoEditManager(QObject* parent) : QObject(parent) {}

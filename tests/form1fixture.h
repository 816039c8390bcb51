#pragma once

#include "app/form1.h"

#include <QString>

#include <memory>

// A main window started at a fixed time of day.
inline std::unique_ptr<Form1> startedAt(const QString& timeOfDay) {
    return std::make_unique<Form1>([timeOfDay] { return timeOfDay; });
}

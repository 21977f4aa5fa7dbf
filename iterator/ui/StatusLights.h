#pragma once
// The iterator dialogs' status lights, painted at run time: a round lamp,
// lit or dark, in green (running, the phase in work) or red (stopped).

#include <QPixmap>

namespace kst {

enum class StatusLight { RedLit = 200, RedDark = 201, GreenLit = 202, GreenDark = 203 };

QPixmap StatusLightPixmap(StatusLight light, int nSize = 16);

}  // namespace kst

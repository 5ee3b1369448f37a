#include "res/toolbar/ToolbarImages.h"

#include <QtCore/QtGlobal>

void InitToolbarImages()
{
    Q_INIT_RESOURCE(toolbar);
}

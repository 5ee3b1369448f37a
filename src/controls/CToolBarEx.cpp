// placeholder: plain QToolBar until the painted toolbar lands
#include "CToolBarEx.h"

CToolBarEx::CToolBarEx(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

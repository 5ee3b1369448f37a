#pragma once

#include "app/TextEntryDialog.h"

// "Open a URL": one address typed by the user, handed back as typed.
class OpenUrlDialog : public TextEntryDialog
{
    Q_OBJECT
public:
    explicit OpenUrlDialog(QWidget* parent = nullptr);
};

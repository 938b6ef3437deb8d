#pragma once

#include "model/SetupValue.h"

#include <string>

// The form that shows an entry: its five parameter fields, its title, the check
// marks of the two template commands and the number grid. The main window is
// one; tests use a recording one.
//
// setFieldText must behave like a one-line field with a synchronous change
// notification: writing the text the field already holds does nothing, writing
// another text raises the field's change notification before it returns.
class FormView
{
public:
    virtual ~FormView() = default;

    virtual void setFieldText(SetupValue field, const std::string& text) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setTemplateMarks(bool powerBall, bool tattslotto) = 0;
    // Counts below 1 are taken as 1.
    virtual void setColCount(int count) = 0;
    virtual void setRowCount(int count) = 0;
    virtual void setCell(int col, int row, const std::string& text) = 0;
};

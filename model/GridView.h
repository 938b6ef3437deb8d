#pragma once

#include <string>

// What the refresh writes to. The main window implements it with its real
// widgets; tests implement it with a recording view.
//
// setFieldText must behave like a one-line field with a synchronous change
// notification: writing the text the field already holds does nothing, writing
// another text raises the field's change notification before it returns.
class GridView
{
public:
    // The five parameter fields, in the order the refresh writes them.
    enum Field { Edit1 = 0, Edit2, Edit3, Edit4, Edit5, FieldCount };

    virtual ~GridView() = default;

    virtual void setFieldText(Field field, const std::string& text) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Counts below 1 are taken as 1.
    virtual void setColCount(int count) = 0;
    virtual void setRowCount(int count) = 0;
    virtual void setCell(int col, int row, const std::string& text) = 0;
    // The check marks of the two template commands of the menu.
    virtual void setTemplateMarks(bool powerBall, bool tattslotto) = 0;
};

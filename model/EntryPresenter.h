#pragma once

#include "model/FormView.h"
#include "model/Template.h"

#include <cstdint>
#include <string_view>

class Entry;

// Keeps a form showing an entry: the refresh and the refresh protocol around
// RefreshPending, and the commands that change the entry and end in a refresh.
class EntryPresenter
{
public:
    EntryPresenter(Entry& entry, FormView& view) : m_entry(entry), m_view(view) {}

    Entry& entry() const { return m_entry; }

    // The refresh: fields (when RefreshPending is set), title and grid.
    void MakeGrid();
    // Empties all 1,200 slots, sets RefreshPending and refreshes.
    void TidyUp();
    // After a change of Draws per Game, Range, Independent Draws or
    // Supplementary Numbers: clamp, forget the template, tidy up.
    void EditAllCheck();

    // The change notification of a parameter field, with the field's new text:
    // ignored while RefreshPending is set, otherwise the value is read by the
    // atol rule and stored, then Edit1 tidies up and the others check.
    void fieldChanged(SetupValue field, std::string_view text);

    // Close Current: no file, no date, an empty table.
    void closeCurrent();
    void applyTemplate(Template::Id id);
    void clearTemplateMarks();

    // Spin: draws every game from the seed, stamps the date and refreshes.
    // A range below 1 draws nothing and changes nothing.
    void spin(std::uint32_t seed, std::string_view date);

private:
    Entry& m_entry;
    FormView& m_view;
};

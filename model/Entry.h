#pragma once

#include "model/GridView.h"
#include "model/Template.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The one lottery entry the program works on: the setup, the number table, the
// date of the draw, the active template and the files in use, with the
// operations the window's commands run on it. Field names are the entry's own.
//
// The setup is kept within the bounds the draw and the refresh are defined for:
// 0..60 games, 0..20 numbers per game, 0 or more independent draws. Every value
// that enters the state goes through setSetupValue, which brings it there.
class Entry
{
public:
    static constexpr int MaxGames = 60;
    static constexpr int MaxDraws = 20;
    // Drawn numbers per main number before a repeat is taken as it is.
    static constexpr int MaxAttempts = 100;

    enum SetupField { Games, Draws, Range, Independent, Supplementary };

    std::string LottoFileName;
    std::string DrawDate;
    std::string MusicFileName;
    std::string TemplateName;

    std::int32_t GamesPerEntry = 0;
    std::int32_t DrawsPerGame = 0;
    std::int32_t NumberRange = 0;
    std::int32_t IndependentDraws = 0;
    std::int32_t SupplementaryNumbers = 0;

    // Slot first: Numbers[slot - 1][game - 1]; 0 is an empty slot.
    std::array<std::array<std::int32_t, MaxGames>, MaxDraws> Numbers{};

    bool RefreshPending = false;

    // Check marks of the PowerBall and Tattslotto template commands.
    bool PowerBallMark = false;
    bool TattslottoMark = false;

    // Slot and game counted from 1.
    std::int32_t& number(int slot, int game) { return Numbers[slot - 1][game - 1]; }
    std::int32_t number(int slot, int game) const { return Numbers[slot - 1][game - 1]; }

    // Stores a setup value, brought into the model's bounds.
    void setSetupValue(SetupField field, std::int32_t value);
    std::int32_t setupValue(SetupField field) const;

    // The games, numbers per game and main numbers per game that the table is
    // used for, always within it, even for a state set directly.
    struct Shape
    {
        int games;
        int draws;
        int mains;
    };
    Shape shape() const;

    // The refresh: fields (when RefreshPending is set), title and grid.
    void MakeGrid(GridView& view);
    // Empties all 1,200 slots, sets RefreshPending and refreshes.
    void TidyUp(GridView& view);
    // After a change of Draws per Game, Range, Independent Draws or
    // Supplementary Numbers: clamp, forget the template, tidy up.
    void EditAllCheck(GridView& view);

    // The change notification of a parameter field, with the field's new text:
    // ignored while RefreshPending is set, otherwise the value is read by the
    // atol rule and stored, then Edit1 tidies up and the others check.
    void fieldChanged(GridView::Field field, std::string_view text, GridView& view);

    // Close Current: no file, no date, an empty table.
    void closeCurrent(GridView& view);
    void applyTemplate(Template::Id id, GridView& view);
    void clearTemplateMarks(GridView& view);
    // 1, 1, 1, 1, 0 and RefreshPending, for a start without a saved setup.
    void applyStartValues();

    // Spin: draws every game from the seed, stamps the date and refreshes.
    // A range below 1 draws nothing and changes nothing.
    void spin(std::uint32_t seed, std::string_view date, GridView& view);
    // The draw alone, without the refresh. Returns false when nothing was drawn.
    bool draw(std::uint32_t seed, std::string_view date);

    // The window title for the current template.
    std::string title() const;

    // The draw's date text: every ASCII white space character becomes a
    // no-break space, so the date stays one token in the setup line.
    static std::string drawDateText(std::string_view date);

    static constexpr const char* EmptySlotText = "_________";
};

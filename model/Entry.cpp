#include "model/Entry.h"

#include "model/DecimalText.h"
#include "model/DrawGenerator.h"

#include <algorithm>

void Entry::setSetupValue(SetupField field, std::int32_t value)
{
    switch (field) {
    case Games:
        GamesPerEntry = std::clamp(value, 0, MaxGames);
        break;
    case Draws:
        DrawsPerGame = std::clamp(value, 0, MaxDraws);
        break;
    case Range:
        NumberRange = value;
        break;
    case Independent:
        IndependentDraws = std::max(value, 0);
        break;
    case Supplementary:
        SupplementaryNumbers = value;
        break;
    }
}

std::int32_t Entry::setupValue(SetupField field) const
{
    switch (field) {
    case Games:
        return GamesPerEntry;
    case Draws:
        return DrawsPerGame;
    case Range:
        return NumberRange;
    case Independent:
        return IndependentDraws;
    case Supplementary:
        return SupplementaryNumbers;
    }
    return 0;
}

Entry::Shape Entry::shape() const
{
    const int draws = std::clamp(DrawsPerGame, 0, MaxDraws);
    return {std::clamp(GamesPerEntry, 0, MaxGames), draws,
            std::clamp(DrawsPerGame - std::max(IndependentDraws, 0), 0, draws)};
}

std::string Entry::title() const
{
    return "Zorvex     [" + TemplateName + "]    Random Number Selector for Unimaginative Players";
}

void Entry::MakeGrid(GridView& view)
{
    if (RefreshPending) {
        // The flag stays set during the writes, so their notifications are ignored.
        view.setFieldText(GridView::Edit1, decimalText(GamesPerEntry));
        view.setFieldText(GridView::Edit2, decimalText(DrawsPerGame));
        view.setFieldText(GridView::Edit3, decimalText(NumberRange));
        view.setFieldText(GridView::Edit4, decimalText(IndependentDraws));
        view.setFieldText(GridView::Edit5, decimalText(SupplementaryNumbers));
        RefreshPending = false;
    }

    view.setTitle(title());

    const auto [games, draws, mains] = shape();

    view.setColCount(draws + 1);
    view.setRowCount(games + 1);
    view.setCell(0, 0, DrawDate);
    for (int n = 1; n <= games; ++n)
        view.setCell(0, n, "Game " + decimalText(n));
    for (int c = 1; c <= mains; ++c)
        view.setCell(c, 0, "Draw " + decimalText(c));
    for (int c = mains + 1; c <= draws; ++c)
        view.setCell(c, 0, "Indep " + decimalText(c - mains));
    for (int c = 1; c <= draws; ++c) {
        for (int n = 1; n <= games; ++n) {
            const std::int32_t x = number(c, n);
            view.setCell(c, n, x != 0 ? decimalText(x) : std::string(EmptySlotText));
        }
    }
}

void Entry::TidyUp(GridView& view)
{
    for (auto& slot : Numbers)
        slot.fill(0);
    RefreshPending = true;
    MakeGrid(view);
}

void Entry::EditAllCheck(GridView& view)
{
    if (IndependentDraws > DrawsPerGame - 1) {
        setSetupValue(Independent, DrawsPerGame - 1);
        // May run Edit4's change notification, and with it a nested check, before it returns.
        view.setFieldText(GridView::Edit4, decimalText(IndependentDraws));
    }
    TemplateName.clear();
    clearTemplateMarks(view);
    TidyUp(view);
}

void Entry::fieldChanged(GridView::Field field, std::string_view text, GridView& view)
{
    if (RefreshPending)
        return; // an echo of the refresh's own write
    const std::int32_t value = atolRule(text);
    switch (field) {
    case GridView::Edit1:
        setSetupValue(Games, value);
        TidyUp(view);
        return;
    case GridView::Edit2:
        setSetupValue(Draws, value);
        break;
    case GridView::Edit3:
        setSetupValue(Range, value);
        break;
    case GridView::Edit4:
        setSetupValue(Independent, value);
        break;
    case GridView::Edit5:
        setSetupValue(Supplementary, value);
        break;
    case GridView::FieldCount:
        return;
    }
    EditAllCheck(view);
}

void Entry::closeCurrent(GridView& view)
{
    LottoFileName.clear();
    DrawDate.clear();
    TidyUp(view);
}

void Entry::applyTemplate(Template::Id id, GridView& view)
{
    const Template& t = Template::get(id);
    setSetupValue(Draws, t.DrawsPerGame);
    setSetupValue(Independent, t.IndependentDraws);
    setSetupValue(Range, t.NumberRange);
    setSetupValue(Supplementary, t.SupplementaryNumbers);
    TemplateName = t.TemplateName;
    PowerBallMark = id == Template::PowerBall;
    TattslottoMark = id == Template::Tattslotto;
    view.setTemplateMarks(PowerBallMark, TattslottoMark);
    TidyUp(view);
}

void Entry::clearTemplateMarks(GridView& view)
{
    PowerBallMark = false;
    TattslottoMark = false;
    view.setTemplateMarks(false, false);
}

void Entry::applyStartValues()
{
    GamesPerEntry = 1;
    DrawsPerGame = 1;
    NumberRange = 1;
    IndependentDraws = 1;
    SupplementaryNumbers = 0;
    RefreshPending = true;
}

bool Entry::draw(std::uint32_t seed, std::string_view date)
{
    if (NumberRange < 1)
        return false;

    const auto [games, draws, mains] = shape();
    const auto range = static_cast<unsigned>(NumberRange);

    DrawGenerator generator;
    generator.seed(seed);
    auto nextNumber = [&] {
        return static_cast<std::int32_t>(static_cast<unsigned>(generator.next()) % range + 1);
    };

    for (int g = 0; g < games; ++g) {
        // The game's 20 slots side by side while it is drawn.
        std::array<std::int32_t, MaxDraws> game;
        for (int k = 0; k < MaxDraws; ++k)
            game[k] = Numbers[k][g];

        // Main numbers: no repeats (up to MaxAttempts tries), kept in ascending order.
        for (int j = 0; j < mains; ++j) {
            std::int32_t v = 0;
            int place = 0;
            for (int attempt = 1;; ++attempt) {
                v = nextNumber();
                // Slots 1..j are in non-decreasing order, so the values below v
                // are a prefix: its length is the place just after the last of them.
                bool repeat = false;
                place = 0;
                for (int k = 0; k < j; ++k) {
                    repeat |= game[k] == v;
                    place += game[k] < v;
                }
                if (!repeat || attempt >= MaxAttempts)
                    break;
            }
            // The whole rest of the game's slots moves up one; the last one drops out.
            for (int k = MaxDraws - 1; k > place; --k)
                game[k] = game[k - 1];
            game[place] = v;
        }
        // Independent numbers: each from the full range, in the order drawn.
        for (int s = mains; s < draws; ++s)
            game[s] = nextNumber();

        for (int k = 0; k < MaxDraws; ++k)
            Numbers[k][g] = game[k];
    }

    DrawDate = drawDateText(date);
    return true;
}

void Entry::spin(std::uint32_t seed, std::string_view date, GridView& view)
{
    if (draw(seed, date))
        MakeGrid(view);
}

std::string Entry::drawDateText(std::string_view date)
{
    std::string text;
    text.reserve(date.size());
    for (char c : date) {
        if (isAsciiSpace(c))
            text += "\xC2\xA0";
        else
            text += c;
    }
    return text;
}

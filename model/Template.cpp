#include "model/Template.h"

const Template& Template::get(Id id)
{
    // The Tattslotto template's name is spelt with a capital L, as the title shows it.
    static const Template powerBall{PowerBall, 6, 1, 45, 0, "PowerBall"};
    static const Template tattslotto{Tattslotto, 6, 0, 45, 2, "TattsLotto"};
    return id == PowerBall ? powerBall : tattslotto;
}

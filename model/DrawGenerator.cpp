#include "model/DrawGenerator.h"

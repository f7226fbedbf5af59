#include "services/TextImpactParent.h"


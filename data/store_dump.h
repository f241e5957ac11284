// A readable UTF-8 listing of a computed store, for diagnosis.
#pragma once

#include <ostream>

#include "data/score_store.h"

namespace kotena {

void dump_store(const Score_store& store, std::ostream& out);

}  // namespace kotena

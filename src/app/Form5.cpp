/*
 * Start-up: runs the ranking store's datam on the program folder, then shows Form2.
 */
#include "app/Form5.h"

#include "app/AppContext.h"
#include "results/RankingStore.h"

void Form5::load() {
    datam();
    app_.screens.show(ScreenId::Form2);
}

void Form5::datam() { results::RankingStore(app_.programFolder).datam(); }

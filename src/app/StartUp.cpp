#include "app/StartUp.h"

#include "app/AppContext.h"
#include "results/RankingStore.h"

void StartUp::load() {
    createMissing();
    app_.screens.show(ScreenId::Menu);
}

void StartUp::createMissing() { results::RankingStore(app_.listsFolder).createMissing(); }

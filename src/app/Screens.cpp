#include "app/Screens.h"

#include <memory>

#include "app/AppContext.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "results/Form3.h"
#include "results/Form4.h"
#include "test/Form1.h"

namespace {

template <class Screen>
ScreenRegistry::Factory factoryOf(AppContext& app) {
    return [&app] { return std::make_unique<Screen>(app); };
}

}  // namespace

void installScreens(AppContext& app) {
    app.screens.setFactory(ScreenId::Form1, form1Factory(app));
    app.screens.setFactory(ScreenId::Form2, factoryOf<Form2>(app));
    // The result screen's variables outlast its window, as a closed screen's do.
    auto form3Variables = std::make_shared<Form3Variables>();
    app.screens.setFactory(ScreenId::Form3, [&app, form3Variables] {
        return std::make_unique<Form3>(app, *form3Variables);
    });
    app.screens.setFactory(ScreenId::Form4, factoryOf<Form4>(app));
}

void startProgram(AppContext& app) {
    installScreens(app);
    Form5(app).load();
}

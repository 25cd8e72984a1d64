#pragma once

struct AppContext;

// The start-up object: never seen; it prepares the ranking files and opens
// the menu.
class Form5 {
public:
    explicit Form5(AppContext& app) : app_(app) {}
    // Start-up: the ranking files, then the menu.
    void load();

private:
    void datam();
    AppContext& app_;
};

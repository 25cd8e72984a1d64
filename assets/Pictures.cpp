#include "Pictures.h"

namespace assets {

std::vector<Picture> allPictures() {
    std::vector<Picture> all;
    for (auto part : {keypadPictures(), buttonPictures(), markPictures(), scorePictures()}) {
        for (auto& picture : part) all.push_back(std::move(picture));
    }
    all.push_back(iconPicture());
    return all;
}

}  // namespace assets

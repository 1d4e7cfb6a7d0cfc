#pragma once
// The designer record of one garage car: the template it is built from and its price.
namespace Platform {
class ObjectTemplate;  // platform/data/resources.h
}

namespace TorvikGame::Menu {

struct CarData {
    const Platform::ObjectTemplate* Prefab = nullptr;
    int Price = 0;  // dollars
};

}  // namespace TorvikGame::Menu

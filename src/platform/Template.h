#pragma once

#include <functional>
#include <string>
#include <utility>

class GameObject;
class Scene;

// A registered factory that builds a GameObject tree from an authored record ("prefab"). The name
// doubles as the pooling key of every copy.
class Template {
public:
    using Factory = std::function<GameObject*(Scene&)>;

    Template() = default;
    Template(std::string name, Factory build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    GameObject* Build(Scene& scene) const { return build_ ? build_(scene) : nullptr; }

private:
    std::string name_;
    Factory build_;
};

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/data/blueprint.hpp"

namespace engine {

/// A stored object from which independent copies are spawned (Scene::Spawn). A template file
/// (assets/templates/<name>.json) holds one object: {"object": {...}}, or a list of objects
/// that files place but nothing spawns: {"objects": [...]} (see Blueprint).
class Template {  // NOLINT(bugprone-exception-escape): a null Json member never throws
  public:
    const std::string& Name() const { return name_; }
    /// The template's object as its file writes it (scene files may place it by name).
    const Json& Source() const { return source_; }
    /// Builds a copy (no lifecycle yet) with its root at a world position and rotation.
    SceneObject* Instantiate(Scene& scene, SceneObject* parent, Vec3 position,
                             float rotation) const;

  private:
    friend class TemplateLibrary;
    std::string name_;
    Json source_;
    Blueprint blueprint_;
};

/// Loads templates by name on first use and keeps them for the whole run (they do not depend
/// on the scene). Templates may name each other, also in cycles.
class TemplateLibrary {
  public:
    TemplateLibrary(std::filesystem::path directory, CompileContext ctx);

    /// The template, loaded and compiled on first use; throws LoadError if it cannot be.
    const Template& Get(const std::string& name);
    /// The template's object (or list of objects) as its file writes it, read but not
    /// compiled: a scene that places a template compiles its copy in place, where references to
    /// the rest of the scene ("Canvas/Controllers/MoveJoystick" in the hero) resolve. Throws
    /// LoadError.
    const Json& Source(const std::string& name);
    /// Compiles a template from JSON held in memory (tests build small templates this way).
    const Template& Add(const std::string& name, const Json& document);
    /// Whether a template of this name exists (loaded or as a file).
    bool Exists(const std::string& name) const;

  private:
    const Template& Compile(const std::string& name, const Json& document, const std::string& file);
    std::filesystem::path FileOf(const std::string& name) const;
    std::filesystem::path directory_;
    CompileContext ctx_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<std::string, Json, std::less<>> sources_;  // placed but never compiled on their own
};

}  // namespace engine

"""Drawing helpers and artwork for Monster Arena (used by tools/gen-art)."""

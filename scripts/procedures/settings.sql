-- Bodies may name objects that this or a later script creates: PostgreSQL resolves the names when a
-- procedure runs, so the bodies are not checked when they are created.
SET check_function_bodies = off;

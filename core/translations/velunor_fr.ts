<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Assessment</name>
    <message>
        <source>Romberg quotient, firm surface (eyes closed / eyes open)</source>
        <translation>Quotient de Romberg, surface ferme (yeux fermés / yeux ouverts)</translation>
    </message>
    <message>
        <source>Foam over firm surface, eyes open</source>
        <translation>Mousse sur surface ferme, yeux ouverts</translation>
    </message>
    <message>
        <source>Romberg quotient on foam (eyes closed / eyes open)</source>
        <translation>Quotient de Romberg sur mousse (yeux fermés / yeux ouverts)</translation>
    </message>
    <message>
        <source>real improvement</source>
        <translation>amélioration réelle</translation>
    </message>
    <message>
        <source>real worsening</source>
        <translation>aggravation réelle</translation>
    </message>
    <message>
        <source>within the test's variation</source>
        <translation>dans la variation du test</translation>
    </message>
    <message>
        <source>Reference: %1 adults without disability aged %2 to %3, 60-second trials on a laboratory force plate (Santos &amp; Duarte 2016, PeerJ 4:e2648, BMClab public data set, CC BY 4.0). It does not hold below %2 or above %3 years, for other trial lengths or on other platforms, and few of its subjects are 40 to 59 years old.</source>
        <translation>Référence : %1 adultes sans handicap âgés de %2 à %3 ans, essais de 60 secondes sur une plateforme de force de laboratoire (Santos &amp; Duarte 2016, PeerJ 4:e2648, jeu de données public BMClab, CC BY 4.0). Elle ne vaut pas en dessous de %2 ans ni au-delà de %3 ans, pour d'autres durées d'essai ou sur d'autres plateformes, et peu de ses sujets ont de 40 à 59 ans.</translation>
    </message>
    <message>
        <source>Eyes open, firm surface</source>
        <translation>Yeux ouverts, surface ferme</translation>
    </message>
    <message>
        <source>Eyes closed, firm surface</source>
        <translation>Yeux fermés, surface ferme</translation>
    </message>
    <message>
        <source>Eyes open, foam surface</source>
        <translation>Yeux ouverts, surface en mousse</translation>
    </message>
    <message>
        <source>Eyes closed, foam surface</source>
        <translation>Yeux fermés, surface en mousse</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Problems with the configuration : </source>
        <translation>Problèmes de configuration : </translation>
    </message>
    <message>
        <source>File missing - </source>
        <translation>Fichier manquant - </translation>
    </message>
    <message>
        <source>Set language resource fail !</source>
        <translation>Échec du changement de langue !</translation>
    </message>
    <message>
        <source>The platform driver library %1 cannot be loaded: %2</source>
        <translation>La bibliothèque du pilote de plateforme %1 ne peut pas être chargée : %2</translation>
    </message>
    <message>
        <source>The platform driver library %1 lacks the function %2.</source>
        <translation>La fonction %2 manque dans la bibliothèque du pilote de plateforme %1.</translation>
    </message>
    <message>
        <source>file missing </source>
        <translation>fichier manquant </translation>
    </message>
    <message>
        <source>Put the patient on the plateform and click on "Save" to save the initial position.</source>
        <translation>Placez le patient sur la plateforme et cliquez sur « Enregistrer » pour enregistrer la position initiale.</translation>
    </message>
    <message>
        <source>Initial Position is not correct</source>
        <translation>La position initiale n'est pas correcte</translation>
    </message>
    <message>
        <source>The report project file %1 does not exist.</source>
        <translation>Le fichier de projet de rapport %1 n'existe pas.</translation>
    </message>
    <message>
        <source>The report project file %1 cannot be read: %2</source>
        <translation>Le fichier de projet de rapport %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The report project file %1 is not valid (line %2, column %3): %4</source>
        <translation>Le fichier de projet de rapport %1 n'est pas valide (ligne %2, colonne %3) : %4</translation>
    </message>
    <message>
        <source>unexpected element &lt;%1&gt; inside &lt;%2&gt;</source>
        <translation>élément &lt;%1&gt; inattendu dans &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unknown attribute "%1" on &lt;%2&gt;</source>
        <translation>attribut « %1 » inconnu sur &lt;%2&gt;</translation>
    </message>
    <message>
        <source>the attribute "%1" is missing on &lt;%2&gt;</source>
        <translation>l'attribut « %1 » manque sur &lt;%2&gt;</translation>
    </message>
    <message>
        <source>the attribute "%1" of &lt;%2&gt; has the invalid value "%3"</source>
        <translation>l'attribut « %1 » de &lt;%2&gt; a la valeur invalide « %3 »</translation>
    </message>
    <message>
        <source>the name "%1" is used twice in &lt;%2&gt;</source>
        <translation>le nom « %1 » est utilisé deux fois dans &lt;%2&gt;</translation>
    </message>
    <message>
        <source>the page "%1" holds more than one list</source>
        <translation>la page « %1 » contient plus d'une liste</translation>
    </message>
    <message>
        <source>the document is no report project (root element &lt;%1&gt;)</source>
        <translation>le document n'est pas un projet de rapport (élément racine &lt;%1&gt;)</translation>
    </message>
    <message>
        <source>No report project is open.</source>
        <translation>Aucun projet de rapport n'est ouvert.</translation>
    </message>
    <message>
        <source>The report "%1" does not exist in the report project %2.</source>
        <translation>Le rapport « %1 » n'existe pas dans le projet de rapport %2.</translation>
    </message>
    <message>
        <source>The page "%1" does not exist in the report "%2".</source>
        <translation>La page « %1 » n'existe pas dans le rapport « %2 ».</translation>
    </message>
    <message>
        <source>The item "%1" does not exist on the page "%2" of the report "%3".</source>
        <translation>L'élément « %1 » n'existe pas sur la page « %2 » du rapport « %3 ».</translation>
    </message>
    <message>
        <source>The item "%1" on the page "%2" is no text item.</source>
        <translation>L'élément « %1 » de la page « %2 » n'est pas un texte.</translation>
    </message>
    <message>
        <source>The list "%1" reads the data connection "%2", which does not exist.</source>
        <translation>La liste « %1 » lit la connexion de données « %2 », qui n'existe pas.</translation>
    </message>
    <message>
        <source>The list "%1" shows the field "%2", which the data connection "%3" does not declare.</source>
        <translation>La liste « %1 » affiche le champ « %2 », que la connexion de données « %3 » ne déclare pas.</translation>
    </message>
    <message>
        <source>The data connection "%1" delivers more values than the fields it declares.</source>
        <translation>La connexion de données « %1 » fournit plus de valeurs que les champs qu'elle déclare.</translation>
    </message>
    <message>
        <source>The data connection "%1" never reports the end of its data.</source>
        <translation>La connexion de données « %1 » ne signale jamais la fin de ses données.</translation>
    </message>
    <message>
        <source>The list "%1" on the page "%2" has no room for a single row.</source>
        <translation>La liste « %1 » de la page « %2 » n'a pas de place pour une seule ligne.</translation>
    </message>
    <message>
        <source>The picture file %1 of the report item "%2" does not exist.</source>
        <translation>Le fichier image %1 de l'élément de rapport « %2 » n'existe pas.</translation>
    </message>
    <message>
        <source>The picture file %1 of the report item "%2" cannot be read.</source>
        <translation>Le fichier image %1 de l'élément de rapport « %2 » ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The PDF file %1 cannot be written.</source>
        <translation>Le fichier PDF %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The printer %1 cannot print the report.</source>
        <translation>L'imprimante %1 ne peut pas imprimer le rapport.</translation>
    </message>
    <message>
        <source>The chart picture %1 cannot be written.</source>
        <translation>L'image du graphique %1 ne peut pas être écrite.</translation>
    </message>
    <message>
        <source>BDE information : alias not found !</source>
        <translation>Information BDE : alias introuvable !</translation>
    </message>
    <message>
        <source>The database alias %1 does not exist.</source>
        <translation>L'alias de base de données %1 n'existe pas.</translation>
    </message>
    <message>
        <source>The database alias %1 exists already.</source>
        <translation>L'alias de base de données %1 existe déjà.</translation>
    </message>
    <message>
        <source>The database alias %1 uses the driver "%2", which this program does not know.</source>
        <translation>L'alias de base de données %1 utilise le pilote « %2 », que ce programme ne connaît pas.</translation>
    </message>
    <message>
        <source>The alias registry %1 cannot be written.</source>
        <translation>Le registre des alias %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation>Le fichier de base de données %1 n'existe pas.</translation>
    </message>
    <message>
        <source>The database file %1 exists already.</source>
        <translation>Le fichier de base de données %1 existe déjà.</translation>
    </message>
    <message>
        <source>The database folder %1 cannot be created.</source>
        <translation>Le dossier de base de données %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Cannot change the alias of a connected database.</source>
        <translation>Impossible de changer l'alias d'une base de données connectée.</translation>
    </message>
    <message>
        <source>Database error: %1</source>
        <translation>Erreur de base de données : %1</translation>
    </message>
    <message>
        <source>The database is not connected.</source>
        <translation>La base de données n'est pas connectée.</translation>
    </message>
    <message>
        <source>Table does not exist: %1</source>
        <translation>La table n'existe pas : %1</translation>
    </message>
    <message>
        <source>The table %1 has no field %2.</source>
        <translation>La table %1 n'a pas de champ %2.</translation>
    </message>
    <message>
        <source>Index not found: %1</source>
        <translation>Index introuvable : %1</translation>
    </message>
    <message>
        <source>Key violation.</source>
        <translation>Violation de clé.</translation>
    </message>
    <message>
        <source>Field '%1' must have a value.</source>
        <translation>Le champ '%1' doit avoir une valeur.</translation>
    </message>
    <message>
        <source>The value of field '%1' is longer than %2 characters.</source>
        <translation>La valeur du champ '%1' dépasse %2 caractères.</translation>
    </message>
    <message>
        <source>%1 is not a valid value for field '%2'.</source>
        <translation>%1 n'est pas une valeur valide pour le champ '%2'.</translation>
    </message>
    <message>
        <source>Field '%1' cannot be modified.</source>
        <translation>Le champ '%1' ne peut pas être modifié.</translation>
    </message>
    <message>
        <source>Field '%1' not found.</source>
        <translation>Champ '%1' introuvable.</translation>
    </message>
    <message>
        <source>'%1' is not a valid integer value.</source>
        <translation>'%1' n'est pas un nombre entier valide.</translation>
    </message>
    <message>
        <source>Dataset not in edit or insert mode.</source>
        <translation>L'ensemble de données n'est pas en mode édition ou insertion.</translation>
    </message>
    <message>
        <source>Cannot perform this operation on a closed dataset.</source>
        <translation>Impossible d'effectuer cette opération sur un ensemble de données fermé.</translation>
    </message>
    <message>
        <source>Cannot perform this operation on an empty dataset.</source>
        <translation>Impossible d'effectuer cette opération sur un ensemble de données vide.</translation>
    </message>
    <message>
        <source>Cannot modify a read-only dataset.</source>
        <translation>Impossible de modifier un ensemble de données en lecture seule.</translation>
    </message>
    <message>
        <source>Invalid filter expression: %1</source>
        <translation>Expression de filtre incorrecte : %1</translation>
    </message>
    <message>
        <source>Utilisateur ou mot de passe incorrect !</source>
        <translation>Utilisateur ou mot de passe incorrect !</translation>
    </message>
    <message>
        <source>Created %1</source>
        <translation>Créé : %1</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>User %1 added.</source>
        <translation>Utilisateur %1 ajouté.</translation>
    </message>
    <message>
        <source>The user name is empty.</source>
        <translation>Le nom d'utilisateur est vide.</translation>
    </message>
    <message>
        <source>A password may hold only the letters A to Z and a to z and the digits: the login takes no other key.</source>
        <translation>Un mot de passe ne peut contenir que les lettres A à Z et a à z et les chiffres : la connexion n'accepte aucune autre touche.</translation>
    </message>
    <message>
        <source>The level "%1" cannot be read: %2.</source>
        <translation>Le niveau « %1 » ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>It is left out of the level list.</source>
        <translation>Il est écarté de la liste des niveaux.</translation>
    </message>
    <message>
        <source>its parameters hold %1 fields instead of %2</source>
        <translation>ses paramètres comptent %1 champs au lieu de %2</translation>
    </message>
    <message>
        <source>field %1 ("%2") is not a whole number</source>
        <translation>le champ %1 (« %2 ») n'est pas un nombre entier</translation>
    </message>
    <message>
        <source>its ball numbers "%1" do not give each of the numbers 1 to %2 exactly once</source>
        <translation>ses numéros de balles « %1 » ne donnent pas chacun des numéros 1 à %2 exactement une fois</translation>
    </message>
    <message>
        <source>A game offers at most %1 levels; these levels are left out: %2</source>
        <translation>Un jeu propose au plus %1 niveaux ; ces niveaux sont écartés : %2</translation>
    </message>
    <message>
        <source>A game holds at most %1 levels. Delete a level before creating another one.</source>
        <translation>Un jeu compte au plus %1 niveaux. Supprimez un niveau avant d'en créer un autre.</translation>
    </message>
    <message>
        <source>Plate disconnected or defective !</source>
        <translation>Plateau déconnecté ou défectueux !</translation>
    </message>
    <message>
        <source>Erreur DLL Steplink code : </source>
        <translation>Erreur DLL Steplink code : </translation>
    </message>
    <message>
        <source>Do you want to delete the selected trial ?</source>
        <translation>Voulez-vous supprimer l'essai sélectionné ?</translation>
    </message>
    <message>
        <source>No dictionary files</source>
        <translation>Aucun fichier de dictionnaire</translation>
    </message>
    <message>
        <source>The level editor of the game %1 is not part of this installation.</source>
        <translation>L'éditeur de niveaux du jeu %1 ne fait pas partie de cette installation.</translation>
    </message>
    <message>
        <source>The game %1 is not part of this installation.</source>
        <translation>Le jeu %1 ne fait pas partie de cette installation.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Aucune commande donnée.</translation>
    </message>
    <message>
        <source>Unknown command "%1".</source>
        <translation>Commande inconnue « %1 ».</translation>
    </message>
    <message>
        <source>Unknown option "%1".</source>
        <translation>Option inconnue « %1 ».</translation>
    </message>
    <message>
        <source>The option %1 does not belong to the command %2.</source>
        <translation>L'option %1 n'appartient pas à la commande %2.</translation>
    </message>
    <message>
        <source>The option %1 needs a value.</source>
        <translation>L'option %1 demande une valeur.</translation>
    </message>
    <message>
        <source>The option %1 is given twice.</source>
        <translation>L'option %1 est donnée deux fois.</translation>
    </message>
    <message>
        <source>Wrong number of arguments for the command %1.</source>
        <translation>Nombre d'arguments incorrect pour la commande %1.</translation>
    </message>
    <message>
        <source>The installation folder is given twice.</source>
        <translation>Le dossier d'installation est donné deux fois.</translation>
    </message>
    <message>
        <source>%1 holds no database. Create it first with: balvoro-admin init</source>
        <translation>%1 ne contient pas de base de données. Créez-la d'abord avec : balvoro-admin init</translation>
    </message>
    <message>
        <source>Kept %1 as it was.</source>
        <translation>%1 conservé tel quel.</translation>
    </message>
    <message>
        <source>%1 exists already and is not overwritten.</source>
        <translation>%1 existe déjà et n'est pas écrasé.</translation>
    </message>
    <message>
        <source>Demo installation laid out in %1: %2 patients, %3 levels, %4 trials.</source>
        <translation>Installation de démonstration créée dans %1 : %2 patients, %3 niveaux, %4 essais.</translation>
    </message>
    <message>
        <source>Demo therapist: user name %1, password %2</source>
        <translation>Thérapeute de démonstration : utilisateur %1, mot de passe %2</translation>
    </message>
    <message>
        <source>Demo therapist: user name %1 (an existing account: its password is unchanged)</source>
        <translation>Thérapeute de démonstration : utilisateur %1 (compte existant : son mot de passe est inchangé)</translation>
    </message>
    <message>
        <source>The database in %1 holds %2 patients already: a demo installation is laid out only where there are no patients. Nothing was changed.</source>
        <translation>La base de données de %1 contient déjà %2 patients : une démonstration ne s'installe que là où il n'y a aucun patient. Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>A user named %1 exists already.</source>
        <translation>Un utilisateur nommé %1 existe déjà.</translation>
    </message>
    <message>
        <source>There is no user named %1.</source>
        <translation>Il n'y a pas d'utilisateur nommé %1.</translation>
    </message>
    <message>
        <source>Password of %1 changed.</source>
        <translation>Mot de passe de %1 modifié.</translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Mot de passe pour %1 : </translation>
    </message>
    <message>
        <source>Repeat the password: </source>
        <translation>Répétez le mot de passe : </translation>
    </message>
    <message>
        <source>The two passwords differ. Nothing was changed.</source>
        <translation>Les deux mots de passe diffèrent. Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>No password was given on standard input.</source>
        <translation>Aucun mot de passe n'a été donné sur l'entrée standard.</translation>
    </message>
    <message>
        <source>Patient %1 %2 added with the key %3.</source>
        <translation>Patient %1 %2 ajouté avec la clé %3.</translation>
    </message>
    <message>
        <source>The last name (--last-name) is required.</source>
        <translation>Le nom (--last-name) est obligatoire.</translation>
    </message>
    <message>
        <source>The sex "%1" is neither M nor F.</source>
        <translation>Le sexe « %1 » n'est ni M ni F.</translation>
    </message>
    <message>
        <source>The birth date "%1" is not a valid past date; write it as %2 or as 1950-12-31.</source>
        <translation>La date de naissance « %1 » n'est pas une date passée valide ; écrivez-la sous la forme %2 ou 1950-12-31.</translation>
    </message>
    <message>
        <source>Key;Last name;First name;Birth date;Sex;City</source>
        <translation>Clé;Nom;Prénom;Date de naissance;Sexe;Ville</translation>
    </message>
    <message>
        <source>Please fill all parameters !</source>
        <translation>Veuillez remplir tous les paramètres !</translation>
    </message>
    <message>
        <source>This code is already used ! Please modify it.</source>
        <translation>Ce code est déjà utilisé ! Veuillez le modifier.</translation>
    </message>
    <message>
        <source>Edition mode activate ... You must cancel or validate !</source>
        <translation>Mode édition activé ... Vous devez annuler ou valider !</translation>
    </message>
    <message>
        <source>Do you really want to delete %1 ?</source>
        <translation>Voulez-vous vraiment supprimer %1 ?</translation>
    </message>
    <message>
        <source>Please enter whole numbers only: "%1" is not one.</source>
        <translation>Veuillez saisir uniquement des nombres entiers : « %1 » n'en est pas un.</translation>
    </message>
    <message>
        <source>Please fill all ball numbers !</source>
        <translation>Veuillez remplir tous les numéros des balles !</translation>
    </message>
    <message>
        <source>Do you want to play again ?</source>
        <translation>Voulez-vous rejouer ?</translation>
    </message>
    <message>
        <source>Game over ! Do you want to play again ?</source>
        <translation>Partie terminée ! Voulez-vous rejouer ?</translation>
    </message>
    <message>
        <source>Please close the other Ardentis applications !</source>
        <translation>Veuillez fermer les autres applications Ardentis !</translation>
    </message>
    <message>
        <source>its parameters hold %1 fields instead of %2 or %3</source>
        <translation>ses paramètres comptent %1 champs au lieu de %2 ou %3</translation>
    </message>
    <message>
        <source>the attribute "%1" of %2 is %3; it must lie between %4 and %5 %6</source>
        <translation>l'attribut « %1 » de %2 vaut %3 ; il doit être compris entre %4 et %5 %6</translation>
    </message>
    <message>
        <source>The level "%1" cannot be played: %2.</source>
        <translation>Le niveau « %1 » ne peut pas être joué : %2.</translation>
    </message>
    <message>
        <source>its labyrinth file name "%1" is not the name of a labyrinth file (.lab) in the configuration folder</source>
        <translation>le nom de son fichier de labyrinthe « %1 » n'est pas celui d'un fichier de labyrinthe (.lab) du dossier de configuration</translation>
    </message>
    <message>
        <source>it has no labyrinth file</source>
        <translation>il n'a pas de fichier de labyrinthe</translation>
    </message>
    <message>
        <source>its labyrinth file %1 does not exist</source>
        <translation>son fichier de labyrinthe %1 n'existe pas</translation>
    </message>
    <message>
        <source>its labyrinth file %1 cannot be read: %2</source>
        <translation>son fichier de labyrinthe %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>its labyrinth file %1 holds %2 lines instead of 14</source>
        <translation>son fichier de labyrinthe %1 contient %2 lignes au lieu de 14</translation>
    </message>
    <message>
        <source>its labyrinth has no dot between the top row and the bottom row for the pac-man to start on</source>
        <translation>son labyrinthe n'a aucun point entre la ligne du haut et celle du bas pour le départ du pac-man</translation>
    </message>
    <message>
        <source>The labyrinth file %1 cannot be written: %2</source>
        <translation>Le fichier de labyrinthe %1 ne peut pas être écrit : %2</translation>
    </message>
    <message>
        <source>The labyrinth file %1 cannot be deleted: %2</source>
        <translation>Le fichier de labyrinthe %1 ne peut pas être supprimé : %2</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: no ball of this size can be shown whole on the game's playfield. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : aucune balle de cette taille ne tient entière sur le terrain de jeu. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at this distance balls leave the game's playfield. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : à cette distance, des balles sortent du terrain de jeu. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at this speed the character cannot reach every ball. Please enter a value from %3 to %4 (at most the ball size).</source>
        <translation>%1 %2 ne peut pas être joué : à cette vitesse, le personnage ne peut pas atteindre toutes les balles. Veuillez saisir une valeur de %3 à %4 (au plus la taille des balles).</translation>
    </message>
    <message>
        <source>Please put at least one dot between the top row and the bottom row of the labyrinth: the pac-man starts on the first one.</source>
        <translation>Veuillez placer au moins un point entre la ligne du haut et celle du bas du labyrinthe : le pac-man part du premier.</translation>
    </message>
    <message>
        <source>No PostgreSQL server is named: give its connection keywords, e.g. "host=db.clinic.lan dbname=velunor user=velunor" or "service=velunor".</source>
        <translation>Aucun serveur PostgreSQL n'est désigné : donnez ses mots-clés de connexion, par ex. « host=db.clinic.lan dbname=velunor user=velunor » ou « service=velunor ».</translation>
    </message>
    <message>
        <source>"%1" is no connection keyword: write keyword=value, without blanks around the equals sign.</source>
        <translation>« %1 » n'est pas un mot-clé de connexion : écrivez mot-clé=valeur, sans espace autour du signe égal.</translation>
    </message>
    <message>
        <source>The database server cannot be reached: %1
Check the network and the server; the program connects again at the next action.</source>
        <translation>Le serveur de base de données est injoignable : %1
Vérifiez le réseau et le serveur ; le programme se reconnecte à l'action suivante.</translation>
    </message>
    <message>
        <source>The sway samples of trial %1 cannot be read: %2.</source>
        <translation>Les échantillons d'oscillation de l'essai %1 ne peuvent pas être lus : %2.</translation>
    </message>
    <message>
        <source>they are not in the format of sway samples</source>
        <translation>ils ne sont pas au format des échantillons d'oscillation</translation>
    </message>
    <message>
        <source>their format version %1 (flags %2) is not one this program reads</source>
        <translation>leur version de format %1 (indicateurs %2) n'est pas lue par ce programme</translation>
    </message>
    <message>
        <source>they end before sample %1 of %2</source>
        <translation>ils s'arrêtent avant l'échantillon %1 sur %2</translation>
    </message>
    <message>
        <source>the time of sample %1 is not valid</source>
        <translation>le temps de l'échantillon %1 n'est pas valide</translation>
    </message>
    <message>
        <source>%1 bytes follow the last sample</source>
        <translation>%1 octets suivent le dernier échantillon</translation>
    </message>
    <message>
        <source>they hold %1 samples where the row counts %2</source>
        <translation>ils contiennent %1 échantillons là où la ligne en compte %2</translation>
    </message>
    <message>
        <source>There is no patient with the key %1.</source>
        <translation>Il n'y a aucun patient de clé %1.</translation>
    </message>
    <message>
        <source>There is no trial with the key %1.</source>
        <translation>Il n'y a aucun essai de clé %1.</translation>
    </message>
    <message>
        <source>The trial %1 has no sway samples.</source>
        <translation>L'essai %1 n'a pas d'échantillons d'oscillation.</translation>
    </message>
    <message>
        <source>The database %1 holds tables of the program already (%2). Nothing was changed.</source>
        <translation>La base de données %1 contient déjà des tables du programme (%2). Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>Created the program's tables in the database %1; this workstation uses it.</source>
        <translation>Tables du programme créées dans la base de données %1 ; ce poste l'utilise.</translation>
    </message>
    <message>
        <source>The database %1 holds the program's tables already: this workstation uses them.</source>
        <translation>La base de données %1 contient déjà les tables du programme : ce poste les utilise.</translation>
    </message>
    <message>
        <source>The key "%1" is not a whole number.</source>
        <translation>La clé « %1 » n'est pas un nombre entier.</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exporté dans %1</translation>
    </message>
    <message>
        <source>sample %1 is not a position: its X or Y is not a finite number</source>
        <translation>l'échantillon %1 n'est pas une position : son X ou son Y n'est pas un nombre fini</translation>
    </message>
    <message>
        <source>The connection keyword "%1" is refused: a database alias never keeps a password, which belongs in the PostgreSQL password file (~/.pgpass) or service file.</source>
        <translation>Le mot-clé de connexion « %1 » est refusé : un alias de base de données ne garde jamais de mot de passe, dont la place est dans le fichier de mots de passe de PostgreSQL (~/.pgpass) ou dans le fichier de services.</translation>
    </message>
    <message>
        <source>The value of the connection keyword "%1" is refused: a service name holds only letters, digits, "_", "-" and ".".</source>
        <translation>La valeur du mot-clé de connexion « %1 » est refusée : un nom de service ne contient que des lettres, des chiffres, « _ », « - » et « . ».</translation>
    </message>
    <message>
        <source>The folder %1, which keeps the program from running twice, is not private to this account: it must belong to the account and be closed to others (mode 0700). The program ends.</source>
        <translation>Le dossier %1, qui empêche le programme de tourner deux fois, n'est pas privé à ce compte : il doit appartenir au compte et être fermé aux autres (mode 0700). Le programme s'arrête.</translation>
    </message>
    <message>
        <source>The lock file %1, which keeps the program from running twice, cannot be created. The program ends.</source>
        <translation>Le fichier de verrou %1, qui empêche le programme de tourner deux fois, ne peut pas être créé. Le programme s'arrête.</translation>
    </message>
    <message>
        <source>%1

The trial is kept on this computer and will be stored when the database server can be reached again.</source>
        <translation>%1

L'essai est conservé sur cet ordinateur et sera enregistré dès que le serveur de base de données sera de nouveau joignable.</translation>
    </message>
    <message>
        <source>%1

The trial could not be kept on this computer either: %2</source>
        <translation>%1

L'essai n'a pas pu non plus être conservé sur cet ordinateur : %2</translation>
    </message>
    <message>
        <source>Trials waiting for the database server: %1</source>
        <translation>Essais en attente du serveur de base de données : %1</translation>
    </message>
    <message>
        <source>The file of waiting trials %1 cannot be used: %2</source>
        <translation>Le fichier des essais en attente %1 est inutilisable : %2</translation>
    </message>
    <message>
        <source>Queued at;Patient;Date;Time;Game;Level;Score;Samples</source>
        <translation>Mis en attente;Patient;Date;Heure;Jeu;Niveau;Score;Échantillons</translation>
    </message>
    <message>
        <source>Trials stored: %1; still waiting: %2.</source>
        <translation>Essais enregistrés : %1 ; encore en attente : %2.</translation>
    </message>
    <message>
        <source>Unknown queue action "%1": give none to list the waiting trials, or send.</source>
        <translation>Action de file inconnue « %1 » : n'en donnez aucune pour lister les essais en attente, ou send.</translation>
    </message>
    <message>
        <source>its %1 %2 is not between %3 and %4</source>
        <translation>sa valeur « %1 » de %2 n'est pas comprise entre %3 et %4</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>ball size</source>
        <translation>taille de balle</translation>
    </message>
    <message>
        <source>speed</source>
        <translation>vitesse</translation>
    </message>
    <message>
        <source>delay before the next target in seconds</source>
        <translation>délai avant la cible suivante en secondes</translation>
    </message>
    <message>
        <source>trial length in seconds</source>
        <translation>durée de l'essai en secondes</translation>
    </message>
    <message>
        <source>trial length in minutes</source>
        <translation>durée de l'essai en minutes</translation>
    </message>
    <message>
        <source>number of bricks</source>
        <translation>nombre de briques</translation>
    </message>
    <message>
        <source>number of balls</source>
        <translation>nombre de balles</translation>
    </message>
    <message>
        <source>ball speed</source>
        <translation>vitesse de la balle</translation>
    </message>
    <message>
        <source>bat width</source>
        <translation>largeur de la raquette</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>pente</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the targets of a level would not all show within a day. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : les cibles du niveau ne s'afficheraient pas toutes en une journée. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the trial would end at once or not within a day. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : l'essai finirait aussitôt ou ne finirait pas dans la journée. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at speed 0 the pac-man never moves, and beyond %4 its steps follow one another without a pause. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : à la vitesse 0 le pac-man ne bouge pas, et au-delà de %4 ses pas s'enchaînent sans pause. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: a level needs a brick to hit, and the playfield has places for %4. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : un niveau a besoin d'une brique à toucher, et le terrain a de la place pour %4. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the playfield shows at most %4 spare balls. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : le terrain affiche au plus %4 balles de réserve. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at speed 0 the ball never moves, and beyond %4 it jumps past the bat. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : à la vitesse 0 la balle ne bouge pas, et au-delà de %4 elle saute par-dessus la raquette. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the bat must be there and leave the ball room to pass beside it on the game's playfield. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : la raquette doit exister et laisser à la balle la place de passer à côté d'elle sur le terrain de jeu. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at this slope and ball speed the ball only moves sideways and never comes down to the bat. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 ne peut pas être joué : avec cette pente et cette vitesse, la balle ne va que de côté et ne redescend jamais vers la raquette. Veuillez saisir une valeur de %3 à %4.</translation>
    </message>
    <message>
        <source>The assessment %1 is no longer in the database: it was deleted, perhaps on another workstation. Nothing was stored.</source>
        <translation>L'évaluation %1 n'est plus dans la base de données : elle a été supprimée, peut-être sur un autre poste. Rien n'a été enregistré.</translation>
    </message>
    <message>
        <source>The samples of trial %1 of the assessment %2 cannot be read: %3.</source>
        <translation>Les échantillons de l'essai %1 de l'évaluation %2 ne peuvent pas être lus : %3.</translation>
    </message>
    <message>
        <source>The options --age and --condition go together: give both or neither.</source>
        <translation>Les options --age et --condition vont ensemble : donnez les deux ou aucune.</translation>
    </message>
    <message>
        <source>The age "%1" is not a number of years.</source>
        <translation>L'âge « %1 » n'est pas un nombre d'années.</translation>
    </message>
    <message>
        <source>Unknown condition "%1": eo-firm, ec-firm, eo-foam or ec-foam.</source>
        <translation>Condition « %1 » inconnue : eo-firm, ec-firm, eo-foam ou ec-foam.</translation>
    </message>
    <message>
        <source>The reference covers the ages %1 to %2: no z-scores or percentiles for %3 years.</source>
        <translation>La référence couvre les âges de %1 à %2 ans : ni score z ni percentile pour %3 ans.</translation>
    </message>
    <message>
        <source>%1, line %2: %3. The file is not a sway recording; nothing is written for it.</source>
        <translation>%1, ligne %2 : %3. Le fichier n'est pas un enregistrement d'oscillations ; rien n'est écrit pour lui.</translation>
    </message>
    <message>
        <source>%1 cannot be read; nothing is written for it.</source>
        <translation>%1 ne peut pas être lu ; rien n'est écrit pour lui.</translation>
    </message>
    <message>
        <source>the first line is not the header t_s,x_cm,y_cm</source>
        <translation>la première ligne n'est pas l'en-tête t_s,x_cm,y_cm</translation>
    </message>
    <message>
        <source>the line is not a sample: three numbers separated by commas, the time in seconds and the two positions in centimetres</source>
        <translation>la ligne n'est pas un échantillon : trois nombres séparés par des virgules, le temps en secondes et les deux positions en centimètres</translation>
    </message>
    <message>
        <source>a blank line lies between samples</source>
        <translation>une ligne vide se trouve entre des échantillons</translation>
    </message>
    <message>
        <source>the time is negative or longer than a day</source>
        <translation>le temps est négatif ou dépasse un jour</translation>
    </message>
    <message>
        <source>the time is not at least a millisecond after the previous sample's</source>
        <translation>le temps ne suit pas d'au moins une milliseconde celui de l'échantillon précédent</translation>
    </message>
    <message>
        <source>a position lies more than 10 m from the origin</source>
        <translation>une position est à plus de 10 m de l'origine</translation>
    </message>
    <message>
        <source>the file ends before its second sample</source>
        <translation>le fichier s'arrête avant son deuxième échantillon</translation>
    </message>
    <message>
        <source>the file holds more than %1 samples</source>
        <translation>le fichier contient plus de %1 échantillons</translation>
    </message>
    <message>
        <source>The platform is not ready: the assessment cannot record.</source>
        <translation>La plateforme n'est pas prête : l'évaluation ne peut pas enregistrer.</translation>
    </message>
    <message>
        <source>%1

The trial is kept in the assessment window and will be stored with the next trial or at the end of the test.</source>
        <translation>%1

L'essai est gardé dans la fenêtre d'évaluation et sera enregistré avec l'essai suivant ou à la fin du test.</translation>
    </message>
    <message>
        <source>%1 trials of this assessment could not be stored and will be lost. Close anyway ?</source>
        <translation>%1 essais de cette évaluation n'ont pas pu être enregistrés et seront perdus. Fermer quand même ?</translation>
    </message>
    <message>
        <source>Do you want to delete the selected assessment and its trials ?</source>
        <translation>Voulez-vous supprimer l'évaluation sélectionnée et ses essais ?</translation>
    </message>
    <message>
        <source>The connection keyword "%1" is refused: a database alias keeps only host, port, dbname, user, service, sslmode and sslrootcert.</source>
        <translation>Le mot-clé de connexion « %1 » est refusé : un alias de base de données ne garde que host, port, dbname, user, service, sslmode et sslrootcert.</translation>
    </message>
    <message>
        <source>The database lacks tables or columns of this version of the program, and this login may not add them. The database's owner must first run: balvoro-admin init --server "CONNINFO" (see the README, section on the server).
%1</source>
        <translation>Il manque à la base de données des tables ou des colonnes de cette version du programme, et cette connexion ne peut pas les ajouter. Le propriétaire de la base doit d'abord lancer : balvoro-admin init --server "CONNINFO" (voir le README, section sur le serveur).
%1</translation>
    </message>
    <message>
        <source>"%1" is no value of the connection keyword "%2": it is one of disable, allow, prefer, require, verify-ca, verify-full.</source>
        <translation>« %1 » n'est pas une valeur du mot-clé de connexion « %2 » : il vaut disable, allow, prefer, require, verify-ca ou verify-full.</translation>
    </message>
    <message>
        <source>The value of the connection keyword "%1" is refused: the path of the certificate authority file holds no blank, quote, backslash or semicolon.</source>
        <translation>La valeur du mot-clé de connexion « %1 » est refusée : le chemin du fichier de l'autorité de certification ne contient ni blanc, ni guillemet, ni barre oblique inverse, ni point-virgule.</translation>
    </message>
    <message>
        <source>The certificate authority file %1 named by the database alias is missing or cannot be read: the database server cannot be verified.</source>
        <translation>Le fichier de l'autorité de certification %1 nommé par l'alias de base de données est absent ou illisible : le serveur de base de données ne peut pas être vérifié.</translation>
    </message>
    <message>
        <source>The database server %1 presents a certificate made out to another name: the connection is refused. Name the server in the alias as its certificate does.
%2</source>
        <translation>Le serveur de base de données %1 présente un certificat établi à un autre nom : la connexion est refusée. Nommez le serveur dans l'alias comme le fait son certificat.
%2</translation>
    </message>
    <message>
        <source>The certificate of the database server %1 is not signed by the certificate authority of the alias: the connection is refused.
%2</source>
        <translation>Le certificat du serveur de base de données %1 n'est pas signé par l'autorité de certification de l'alias : la connexion est refusée.
%2</translation>
    </message>
    <message>
        <source>The role %1 does not exist on the server: the database administrator creates it first (CREATE ROLE %1 LOGIN). Nothing was changed.</source>
        <translation>Le rôle %1 n'existe pas sur le serveur : l'administrateur de la base le crée d'abord (CREATE ROLE %1 LOGIN). Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>The role %1 is the database's owner or a superuser: workstations log in as a role that may only read and write the program's tables. Nothing was changed.</source>
        <translation>Le rôle %1 est le propriétaire de la base ou un superutilisateur : les postes se connectent avec un rôle qui peut seulement lire et écrire les tables du programme. Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>The database server %1 offers no encrypted connection, which the database alias requires: the connection is refused.
%2</source>
        <translation>Le serveur de base de données %1 n'offre pas de connexion chiffrée, que l'alias de base de données exige : la connexion est refusée.
%2</translation>
    </message>
    <message>
        <source>The password is empty: give the user a password of letters and digits.</source>
        <translation>Le mot de passe est vide : donnez à l'utilisateur un mot de passe de lettres et de chiffres.</translation>
    </message>
    <message>
        <source>The password could not be hashed: the computer is short of memory.</source>
        <translation>Le mot de passe n'a pas pu être haché : l'ordinateur manque de mémoire.</translation>
    </message>
    <message>
        <source>Unknown export "%1": trials, samples or patient.</source>
        <translation>Export inconnu « %1 » : trials, samples ou patient.</translation>
    </message>
    <message>
        <source>%1 is not empty: the patient's data is written only into a new or empty folder.</source>
        <translation>%1 n'est pas vide : les données du patient ne sont écrites que dans un dossier nouveau ou vide.</translation>
    </message>
    <message>
        <source>Everything the Velunor database held about the patient with the key %1 on %2.

patient.csv            the patient's record
trials.csv             the %3 trials, one row each: date, time, game, level, score and the sway outcomes
trial-rows.csv         the same trials as the database keeps them (binary fields in base64)
samples/trial-N.csv    the centre-of-gravity samples of trial N: time in seconds, X and Y
assessments.csv        the %4 balance assessments
assessment-trials.csv  the trials of the assessments (their samples are in samples/assessment-trial-N.csv)
access-log.csv         who looked at, changed or exported the patient's data, and when

The files are CSV in UTF-8, with comma separators; dates are year-month-day.
</source>
        <translation>Tout ce que la base de données Velunor contenait sur le patient de clé %1 le %2.

patient.csv            la fiche du patient
trials.csv             les %3 essais, une ligne chacun : date, heure, jeu, niveau, score et mesures d'oscillation
trial-rows.csv         les mêmes essais tels que la base les garde (champs binaires en base64)
samples/trial-N.csv    les positions du centre de gravité de l'essai N : temps en secondes, X et Y
assessments.csv        les %4 bilans d'équilibre
assessment-trials.csv  les essais des bilans (leurs positions sont dans samples/assessment-trial-N.csv)
access-log.csv         qui a consulté, modifié ou exporté les données du patient, et quand

Les fichiers sont au format CSV en UTF-8, séparés par des virgules ; les dates sont année-mois-jour.
</translation>
    </message>
    <message>
        <source>The data of %1 (%2 trials, %3 assessments) is in %4</source>
        <translation>Les données de %1 (%2 essais, %3 bilans) sont dans %4</translation>
    </message>
    <message>
        <source>%1 is deleted, with %2 trials and %3 assessments.</source>
        <translation>%1 est supprimé, avec %2 essais et %3 bilans.</translation>
    </message>
    <message>
        <source>This deletes %1 and all their trials and assessments for good. Type the patient's name (%1) to confirm: </source>
        <translation>Ceci supprime définitivement %1 et tous ses essais et bilans. Tapez le nom du patient (%1) pour confirmer : </translation>
    </message>
    <message>
        <source>The name typed is not the patient's. Nothing was deleted.</source>
        <translation>Le nom tapé n'est pas celui du patient. Rien n'a été supprimé.</translation>
    </message>
    <message>
        <source>Unknown thing to delete "%1": only a patient can be deleted.</source>
        <translation>Suppression inconnue « %1 » : seul un patient peut être supprimé.</translation>
    </message>
    <message>
        <source>"%1" is not a date: give it as YYYY-MM-DD.</source>
        <translation>« %1 » n'est pas une date : donnez-la sous la forme AAAA-MM-JJ.</translation>
    </message>
    <message>
        <source>date;time;user;action;patient;detail;workstation</source>
        <translation>date;heure;utilisateur;action;patient;détail;poste</translation>
    </message>
    <message>
        <source>Too many wrong passwords for this user: the next attempt is taken in %1 seconds.</source>
        <translation>Trop de mots de passe erronés pour cet utilisateur : le prochain essai sera accepté dans %1 secondes.</translation>
    </message>
    <message>
        <source>Next attempt in %1 s.</source>
        <translation>Prochain essai dans %1 s.</translation>
    </message>
    <message>
        <source>The user %1 is disabled and may not log in. Ask the administrator of the program.</source>
        <translation>L'utilisateur %1 est désactivé et ne peut pas se connecter. Adressez-vous à l'administrateur du programme.</translation>
    </message>
    <message>
        <source>User %1 removed.</source>
        <translation>Utilisateur %1 supprimé.</translation>
    </message>
    <message>
        <source>User %1 disabled: the login refuses it.</source>
        <translation>Utilisateur %1 désactivé : la connexion le refuse.</translation>
    </message>
    <message>
        <source>%1 is the last user: without a user nobody can log in. Nothing was changed.</source>
        <translation>%1 est le dernier utilisateur : sans utilisateur, personne ne peut se connecter. Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>%1 is the last user who may log in. Nothing was changed.</source>
        <translation>%1 est le dernier utilisateur autorisé à se connecter. Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>Usage: balvoro-admin [--dir DIR] COMMAND [ARGUMENTS]
Commands:
  init [DIR]       create the DATA folder with its empty tables, Config/Balvoro.ini and Steplink.ini
  demo [DIR]       lay out a demo installation: demo therapist, patients, trials, levels
  init|demo [DIR] --server "host=HOST port=PORT dbname=NAME user=USER" (or "service=NAME")
                   the same with the tables on a PostgreSQL server that several workstations
                   share (created by the first, used by the others); the password comes from
                   ~/.pgpass or the service file; sslmode=verify-full sslrootcert=CA-FILE
                   require TLS to the server the certificate names
  init [DIR] --server CONNINFO --workstation-role ROLE
                   as the database's owner: create or upgrade the tables and grant ROLE reading
                   and writing them only; this workstation's alias logs in as ROLE
  add-user NAME    add a user; the password is read without echo, or from standard input
  passwd NAME      give a user a new password, read the same way (never empty)
  remove-user NAME remove a user (not the last one)
  disable-user NAME
                   keep a user from logging in (not the last one who may)
  add-patient --last-name NAME [--first-name NAME] [--birth-date MM/DD/YYYY] [--sex M|F]
              [--foot-size SIZE] [--address TEXT] [--postal-code CODE] [--city CITY] [--note TEXT]
  list-patients    list the patients
  list-users       list the user names, each marked when disabled
  export trials PATIENT_KEY [FILE] [--bom]
                   the patient's trials as CSV, one row a trial with its sway outcomes
  export samples TRIAL_KEY [FILE] [--bom]
                   a trial's sway samples as CSV: time, X and Y
                   (to standard output without FILE; an existing FILE is replaced)
                   in plain UTF-8; with --bom behind a UTF-8 byte-order mark, for a spreadsheet
  export patient PATIENT_KEY DIR
                   everything the database holds about the patient, as CSV files with a README,
                   into the new or empty folder DIR
  delete patient PATIENT_KEY [--yes]
                   delete the patient with all their trials and assessments, once their name is
                   typed to confirm (--yes: without asking, for scripts)
  log [--since YYYY-MM-DD]
                   the access log: logins, changes to patients, deletions and exports
  queue [send]     list the trials kept on this workstation while the database server could
                   not be reached, or send them to it now
  analyse [--age YEARS --condition eo-firm|ec-firm|eo-foam|ec-foam] FILE...
                   the sway outcomes of recordings made elsewhere (a header line t_s,x_cm,y_cm,
                   then the time in seconds and the position in centimetres, at any rate) as
                   CSV to standard output, one row a file; given the age and the condition of
                   the standing test, also the z-score and percentile of the mean velocity and
                   the ellipse area among healthy adults of that age
  check            name the files of patient data that others may read (exit 1 when there are)
DIR is the installation folder: --dir or the environment variable BALVORO_DIR when they name one,
else the folder of balvoro-admin when it holds an installation, else /var/lib/velunor when this
account may write it, else the folder velunor in the user's data folder (~/.local/share).</source>
        <translation>Usage : balvoro-admin [--dir DOSSIER] COMMANDE [ARGUMENTS]
Commandes :
  init [DOSSIER]   crée le dossier DATA avec ses tables vides, Config/Balvoro.ini et Steplink.ini
  demo [DOSSIER]   installe une démonstration : thérapeute, patients, essais, niveaux
  init|demo [DOSSIER] --server "host=HÔTE port=PORT dbname=NOM user=UTILISATEUR" (ou "service=NOM")
                   de même avec les tables sur un serveur PostgreSQL que plusieurs postes
                   partagent (créées par le premier, utilisées par les autres) ; le mot de passe
                   vient de ~/.pgpass ou du fichier de services ; sslmode=verify-full sslrootcert=FICHIER_AC
                   exigent TLS vers le serveur que nomme le certificat
  init [DOSSIER] --server CONNINFO --workstation-role RÔLE
                   en tant que propriétaire de la base : crée ou met à jour les tables et donne à RÔLE
                   le droit de les lire et de les écrire, rien d'autre ; l'alias de ce poste se connecte en RÔLE
  add-user NOM     ajoute un utilisateur ; le mot de passe est lu sans écho, ou sur l'entrée standard
  passwd NOM       donne un nouveau mot de passe à un utilisateur, lu de la même façon (jamais vide)
  remove-user NOM  supprime un utilisateur (pas le dernier)
  disable-user NOM
                   empêche un utilisateur de se connecter (pas le dernier qui le peut)
  add-patient --last-name NOM [--first-name PRÉNOM] [--birth-date MM/JJ/AAAA] [--sex M|F]
              [--foot-size POINTURE] [--address TEXTE] [--postal-code CODE] [--city VILLE] [--note TEXTE]
  list-patients    liste les patients
  list-users       liste les noms d'utilisateur, chacun marqué s'il est désactivé
  export trials CLÉ_PATIENT [FICHIER] [--bom]
                   les essais du patient en CSV, une ligne par essai avec ses mesures d'oscillation
  export samples CLÉ_ESSAI [FICHIER] [--bom]
                   les échantillons d'oscillation d'un essai en CSV : temps, X et Y
                   (sur la sortie standard sans FICHIER ; un FICHIER existant est remplacé)
                   en UTF-8 simple ; avec --bom derrière une marque d'ordre des octets UTF-8, pour un tableur
  export patient CLÉ_PATIENT DOSSIER
                   tout ce que la base de données contient sur le patient, en fichiers CSV avec un README,
                   dans le dossier DOSSIER, nouveau ou vide
  delete patient CLÉ_PATIENT [--yes]
                   supprime le patient avec tous ses essais et bilans, une fois son nom tapé pour
                   confirmer (--yes : sans demander, pour les scripts)
  log [--since AAAA-MM-JJ]
                   le journal des accès : connexions, modifications de patients, suppressions et exports
  queue [send]     lister les essais conservés sur ce poste pendant que le serveur de base de
                   données était injoignable, ou les lui envoyer maintenant
  analyse [--age ANS --condition eo-firm|ec-firm|eo-foam|ec-foam] FICHIER...
                   les mesures d'oscillation d'enregistrements faits ailleurs (une ligne d'en-tête
                   t_s,x_cm,y_cm, puis le temps en secondes et la position en centimètres, à toute
                   fréquence) en CSV sur la sortie standard, une ligne par fichier ; avec l'âge et
                   la condition du test debout, aussi le score z et le percentile de la vitesse
                   moyenne et de la surface de l'ellipse parmi les adultes en bonne santé de cet âge
  check            nomme les fichiers de données de patients que d'autres peuvent lire (code 1 s'il y en a)
DOSSIER est le dossier d'installation : celui que désigne --dir ou la variable d'environnement BALVORO_DIR,
sinon celui de balvoro-admin s'il contient une installation, sinon /var/lib/velunor si ce compte
peut y écrire, sinon le dossier velunor du dossier de données de l'utilisateur (~/.local/share).</translation>
    </message>
    <message>
        <source>Key;Name;State</source>
        <translation>Clé;Nom;État</translation>
    </message>
    <message>
        <source>Patient data readable by others than the installation's users: %1</source>
        <translation>Données de patients lisibles par d'autres que les utilisateurs de l'installation : %1</translation>
    </message>
    <message>
        <source>%1: no file of patient data is open to others.</source>
        <translation>%1 : aucun fichier de données de patients n'est ouvert à d'autres.</translation>
    </message>
    <message>
        <source>No folder for the program's data can be made. Start the program with --dir DIR or set BALVORO_DIR to a folder it may write.</source>
        <translation>Aucun dossier ne peut être créé pour les données du programme. Lancez le programme avec --dir DOSSIER ou donnez à BALVORO_DIR un dossier où il peut écrire.</translation>
    </message>
</context>
<context>
    <name>ReportPreviewWindow</name>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Enregistrer en PDF...</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Largeur de page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReportSystem</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Generating page %p</source>
        <translation>Création de la page %p</translation>
    </message>
    <message>
        <source>Printing page %p</source>
        <translation>Impression de la page %p</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>StandingResults</name>
    <message>
        <source>Balance assessment</source>
        <translation>Bilan de l'équilibre</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Non fait</translation>
    </message>
    <message>
        <source>outside the range of 95 % of healthy adults</source>
        <translation>hors de l'intervalle de 95 % des adultes en bonne santé</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>Essais</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Healthy adults
2.5 to 97.5 %</source>
        <translation>Adultes en bonne santé
2,5 à 97,5 %</translation>
    </message>
    <message>
        <source>Range, median and patient</source>
        <translation>Intervalle, médiane et patient</translation>
    </message>
    <message>
        <source>Percentile</source>
        <translation>Percentile</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>This assessment</source>
        <translation>Ce bilan</translation>
    </message>
    <message>
        <source>First, %1</source>
        <translation>Premier, %1</translation>
    </message>
    <message>
        <source>Previous, %1</source>
        <translation>Précédent, %1</translation>
    </message>
    <message>
        <source>The patient's first assessment: nothing to compare with yet.</source>
        <translation>Premier bilan du patient : rien à comparer pour l'instant.</translation>
    </message>
    <message>
        <source>Results against healthy adults of the same age</source>
        <translation>Résultats face aux adultes en bonne santé du même âge</translation>
    </message>
    <message>
        <source>Statokinesigrams, one scale for all four</source>
        <translation>Statokinésigrammes, une même échelle pour les quatre</translation>
    </message>
    <message>
        <source>Ratios</source>
        <translation>Rapports</translation>
    </message>
    <message>
        <source>Comparison with earlier assessments</source>
        <translation>Comparaison avec les bilans précédents</translation>
    </message>
    <message>
        <source>%1, trial %2</source>
        <translation>%1, essai %2</translation>
    </message>
    <message>
        <source>95 % of healthy adults</source>
        <translation>95 % des adultes en bonne santé</translation>
    </message>
    <message>
        <source>median</source>
        <translation>médiane</translation>
    </message>
    <message>
        <source>patient</source>
        <translation>patient</translation>
    </message>
    <message>
        <source>%1 of %2 completed</source>
        <translation>%1 sur %2 réussis</translation>
    </message>
    <message>
        <source>lost balance after %1 s</source>
        <translation>équilibre perdu après %1 s</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>No reference: no birth date</source>
        <translation>Pas de référence : pas de date de naissance</translation>
    </message>
    <message>
        <source>No reference: age %1 outside %2 to %3 years</source>
        <translation>Pas de référence : âge de %1 ans hors de %2 à %3 ans</translation>
    </message>
    <message>
        <source>No reference: no centimetre scale</source>
        <translation>Pas de référence : pas d'échelle en centimètres</translation>
    </message>
    <message>
        <source>No reference for this figure</source>
        <translation>Pas de référence pour cette valeur</translation>
    </message>
    <message>
        <source>%1 s trials</source>
        <translation>essais de %1 s</translation>
    </message>
    <message>
        <source>%1 s trials at %2 Hz</source>
        <translation>essais de %1 s à %2 Hz</translation>
    </message>
    <message>
        <source>%1 years</source>
        <translation>%1 ans</translation>
    </message>
    <message>
        <source>birth date unknown</source>
        <translation>date de naissance inconnue</translation>
    </message>
    <message>
        <source>born %1 (%2)</source>
        <translation>né(e) le %1 (%2)</translation>
    </message>
    <message>
        <source>born %1</source>
        <translation>né(e) le %1</translation>
    </message>
    <message>
        <source>No ratio: each needs both of its conditions done.</source>
        <translation>Aucun rapport : chacun demande ses deux conditions faites.</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>time of day</comment>
        <translation>Heure</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Birth date</source>
        <translation>Date de naissance</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Âge</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocole</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plateforme</translation>
    </message>
    <message>
        <source>Standing test, four conditions</source>
        <translation>Test debout, quatre conditions</translation>
    </message>
    <message>
        <source>Comparison with the first assessment</source>
        <translation>Comparaison avec le premier bilan</translation>
    </message>
</context>
<context>
    <name>SwayCharts</name>
    <message>
        <source>Statokinesigram</source>
        <translation>Statokinésigramme</translation>
    </message>
    <message>
        <source>Stabilogram ML (X)</source>
        <translation>Stabilogramme ML (X)</translation>
    </message>
    <message>
        <source>Stabilogram AP (Y)</source>
        <translation>Stabilogramme AP (Y)</translation>
    </message>
    <message>
        <source>ML (%1)</source>
        <translation>ML (%1)</translation>
    </message>
    <message>
        <source>AP (%1)</source>
        <translation>AP (%1)</translation>
    </message>
    <message>
        <source>Time (s)</source>
        <translation>Temps (s)</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Lengths in sensor units: no centimetre scale is known for this platform.</source>
        <translation>Longueurs en unités du capteur : aucune échelle en centimètres n'est connue pour cette plateforme.</translation>
    </message>
</context>
<context>
    <name>SwayOutcomes</name>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Path length</source>
        <translation>Longueur du trajet</translation>
    </message>
    <message>
        <source>Mean velocity</source>
        <translation>Vitesse moyenne</translation>
    </message>
    <message>
        <source>Mean distance</source>
        <translation>Distance moyenne</translation>
    </message>
    <message>
        <source>RMS distance ML</source>
        <translation>Distance RMS ML</translation>
    </message>
    <message>
        <source>RMS distance AP</source>
        <translation>Distance RMS AP</translation>
    </message>
    <message>
        <source>Range ML</source>
        <translation>Étendue ML</translation>
    </message>
    <message>
        <source>Range AP</source>
        <translation>Étendue AP</translation>
    </message>
    <message>
        <source>95 % ellipse area</source>
        <translation>Surface de l'ellipse à 95 %</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Échantillons</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>units</source>
        <translation>unités</translation>
    </message>
    <message>
        <source>cm²</source>
        <translation>cm²</translation>
    </message>
    <message>
        <source>units²</source>
        <translation>unités²</translation>
    </message>
    <message>
        <source>cm/s</source>
        <translation>cm/s</translation>
    </message>
    <message>
        <source>units/s</source>
        <translation>unités/s</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>SwayReport</name>
    <message>
        <source>Trial sway</source>
        <translation>Oscillations de l'essai</translation>
    </message>
    <message>
        <source>Balance training report</source>
        <translation>Rapport de rééducation de l'équilibre</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Trial date</source>
        <translation>Date de l'essai</translation>
    </message>
    <message>
        <source>Trial time</source>
        <translation>Heure de l'essai</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Stabilograms</source>
        <translation>Stabilogrammes</translation>
    </message>
    <message>
        <source>Velunor balance training</source>
        <translation>Velunor, rééducation de l'équilibre</translation>
    </message>
    <message>
        <source>Printed on %1 at %2</source>
        <translation>Imprimé le %1 à %2</translation>
    </message>
</context>
<context>
    <name>TAssessmentPage</name>
    <message>
        <source>%1 of %2 conditions</source>
        <translation>%1 conditions sur %2</translation>
    </message>
    <message>
        <source>(interrupted)</source>
        <translation>(interrompue)</translation>
    </message>
    <message>
        <source>Assessments</source>
        <translation>Évaluations</translation>
    </message>
    <message>
        <source>&amp;New assessment</source>
        <translation>&amp;Nouvelle évaluation</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>Rep&amp;rendre</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>Ré&amp;sultats</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>E&amp;xport to CSV...</source>
        <translation>E&amp;xporter en CSV...</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>time of day</comment>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Trial length</source>
        <translation>Durée d'un essai</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Patient %1 assessments.csv</source>
        <translation>Patient %1 evaluations.csv</translation>
    </message>
</context>
<context>
    <name>TF_About</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Balance training on the platform</source>
        <translation>Entraînement de l'équilibre sur la plateforme</translation>
    </message>
</context>
<context>
    <name>TF_Confirm</name>
    <message>
        <source> Confirmation...</source>
        <translation> Confirmation...</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
<context>
    <name>TLevelEditor</name>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Choix du personnage</source>
        <translation>Choix du personnage</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Images bitmap (*.bmp)</translation>
    </message>
</context>
<context>
    <name>TSwayView</name>
    <message>
        <source>No sway recorded for this trial.</source>
        <translation>Aucune oscillation enregistrée pour cet essai.</translation>
    </message>
</context>
<context>
    <name>TfmAssessment</name>
    <message>
        <source>Barefoot, feet in their place on the platform, arms relaxed at the sides.</source>
        <translation>Pieds nus, les pieds à leur place sur la plateforme, les bras relâchés le long du corps.</translation>
    </message>
    <message>
        <source>Stand on the foam block laid on the platform.</source>
        <translation>Tenez-vous sur le bloc de mousse posé sur la plateforme.</translation>
    </message>
    <message>
        <source>Stand directly on the platform, without the foam block.</source>
        <translation>Tenez-vous directement sur la plateforme, sans le bloc de mousse.</translation>
    </message>
    <message>
        <source>Close your eyes and keep them closed until the end.</source>
        <translation>Fermez les yeux et gardez-les fermés jusqu'à la fin.</translation>
    </message>
    <message>
        <source>Keep your eyes open and look at the mark ahead of you.</source>
        <translation>Gardez les yeux ouverts et regardez le repère devant vous.</translation>
    </message>
    <message>
        <source>Stand as still as you can.</source>
        <translation>Restez aussi immobile que possible.</translation>
    </message>
    <message>
        <source>Balance assessment</source>
        <translation>Évaluation de l'équilibre</translation>
    </message>
    <message>
        <source>Standing test: four conditions, eyes open and closed, on the platform and on foam</source>
        <translation>Test en station debout : quatre conditions, yeux ouverts et fermés, sur la plateforme et sur mousse</translation>
    </message>
    <message>
        <source>60 s, as the reference trials</source>
        <translation>60 s, comme les essais de référence</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>&amp;Trial length:</source>
        <translation>&amp;Durée d'un essai :</translation>
    </message>
    <message>
        <source>&amp;Begin</source>
        <translation>&amp;Commencer</translation>
    </message>
    <message>
        <source>Check &amp;position</source>
        <translation>Vérifier la &amp;position</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>S&amp;kip (not done)</source>
        <translation>Pa&amp;sser (non fait)</translation>
    </message>
    <message>
        <source>&amp;Lost balance</source>
        <translation>Perte d'é&amp;quilibre</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Répéter</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Enregistrer en P&amp;DF...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The platform is read %1 times a second, as the reference was recorded.</source>
        <translation>La plateforme est lue %1 fois par seconde, comme la référence a été enregistrée.</translation>
    </message>
    <message>
        <source>The platform is read %1 times a second: its own rate is not known. The reference was recorded at 100 a second.</source>
        <translation>La plateforme est lue %1 fois par seconde : sa propre fréquence n'est pas connue. La référence a été enregistrée à 100 par seconde.</translation>
    </message>
    <message>
        <source>Condition %1 of %2 - trial %3 of up to %4 - %5 s</source>
        <translation>Condition %1 sur %2 - essai %3 sur %4 au plus - %5 s</translation>
    </message>
    <message>
        <source>Stand still: the trial begins in %1 s</source>
        <translation>Restez immobile : l'essai commence dans %1 s</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>encore %1 s</translation>
    </message>
    <message>
        <source>trial %1</source>
        <translation>essai %1</translation>
    </message>
    <message>
        <source>Completed: %1 s</source>
        <translation>Terminé : %1 s</translation>
    </message>
    <message>
        <source>Lost balance after %1 s</source>
        <translation>Perte d'équilibre après %1 s</translation>
    </message>
    <message>
        <source>Mean velocity: %1 %2</source>
        <translation>Vitesse moyenne : %1 %2</translation>
    </message>
    <message>
        <source>cm/s</source>
        <translation>cm/s</translation>
    </message>
    <message>
        <source>units/s</source>
        <translation>unités/s</translation>
    </message>
    <message>
        <source>95 % ellipse area: %1 %2</source>
        <translation>Surface de l'ellipse à 95 % : %1 %2</translation>
    </message>
    <message>
        <source>cm²</source>
        <translation>cm²</translation>
    </message>
    <message>
        <source>units²</source>
        <translation>unités²</translation>
    </message>
    <message>
        <source>Assessment %1 %2.pdf</source>
        <translation>Evaluation %1 %2.pdf</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>TfmBalvoroMain</name>
    <message>
        <source>Patient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Visible data</source>
        <translation>Données visibles</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Homme</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Femme</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Date of Birth</source>
        <translation>Date de naissance</translation>
    </message>
    <message>
        <source>Foot Size</source>
        <translation>Pointure</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sexe</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City Code</source>
        <translation>Code postal</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>Exercices</translation>
    </message>
    <message>
        <source>Ping Pong</source>
        <translation>Ping Pong</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Horloge</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>HoolaHoop</source>
        <translation>HoolaHoop</translation>
    </message>
    <message>
        <source>PacMan</source>
        <translation>PacMan</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>Essais</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>History of Performance</source>
        <translation>Historique des performances</translation>
    </message>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;Fichiers</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Parameters</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>&amp;Background Color</source>
        <translation>&amp;Couleur de fond</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Surface Area</source>
        <translation>Surface</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Essai</translation>
    </message>
    <message>
        <source>Chart of</source>
        <translation>Graphique de</translation>
    </message>
    <message>
        <source>Export &amp;trials to CSV...</source>
        <translation>Exporter les &amp;essais en CSV...</translation>
    </message>
    <message>
        <source>Export trial &amp;samples to CSV...</source>
        <translation>Exporter les é&amp;chantillons de l'essai en CSV...</translation>
    </message>
    <message>
        <source>Print s&amp;way</source>
        <translation>Imprimer les &amp;oscillations</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Patient %1 trials.csv</source>
        <translation>Essais du patient %1.csv</translation>
    </message>
    <message>
        <source>Trial %1 samples.csv</source>
        <translation>Échantillons de l'essai %1.csv</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>time of day</comment>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Assessments</source>
        <translation>Évaluations</translation>
    </message>
    <message>
        <source>Export all of the patient's &amp;data...</source>
        <translation>Exporter toutes les &amp;données du patient...</translation>
    </message>
    <message>
        <source>Delete the &amp;patient...</source>
        <translation>Supprimer le &amp;patient...</translation>
    </message>
    <message>
        <source>Export all of the patient's data</source>
        <translation>Exporter toutes les données du patient</translation>
    </message>
    <message>
        <source>Patient %1 data</source>
        <translation>Patient %1 données</translation>
    </message>
    <message>
        <source>Folders (*)</source>
        <translation>Dossiers (*)</translation>
    </message>
</context>
<context>
    <name>TfmClock</name>
    <message>
        <source>Clock</source>
        <translation>Horloge</translation>
    </message>
    <message>
        <source>Exercise Name :</source>
        <translation>Nom de l'exercice :</translation>
    </message>
</context>
<context>
    <name>TfmClockParam</name>
    <message>
        <source>Exercise Name :</source>
        <translation>Nom de l'exercice :</translation>
    </message>
    <message>
        <source>Movement :</source>
        <translation>Mouvement :</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>Absolu</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Différentiel</translation>
    </message>
    <message>
        <source>Absolute &amp; Trailing effect</source>
        <translation>Absolu &amp; effet de traîne</translation>
    </message>
    <message>
        <source>Differential &amp; Trailing effect</source>
        <translation>Différentiel &amp; effet de traîne</translation>
    </message>
    <message>
        <source>Type :</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>1/4 Circle to the front</source>
        <translation>1/4 de cercle vers l'avant</translation>
    </message>
    <message>
        <source>1/4 Circle to the posterior</source>
        <translation>1/4 de cercle vers l'arrière</translation>
    </message>
    <message>
        <source>1/4 Circle to the left</source>
        <translation>1/4 de cercle vers la gauche</translation>
    </message>
    <message>
        <source>1/4 Circle to the right</source>
        <translation>1/4 de cercle vers la droite</translation>
    </message>
    <message>
        <source>Ball Number :</source>
        <translation>Nombre de balles :</translation>
    </message>
    <message>
        <source>Distance :</source>
        <translation>Distance :</translation>
    </message>
    <message>
        <source>Ball Size :</source>
        <translation>Taille des balles :</translation>
    </message>
    <message>
        <source>Speed :</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Grid :</source>
        <translation>Grille :</translation>
    </message>
    <message>
        <source>Center :</source>
        <translation>Centre :</translation>
    </message>
    <message>
        <source>Random Numbers :</source>
        <translation>Numéros aléatoires :</translation>
    </message>
    <message>
        <source>Ball Color :</source>
        <translation>Couleur des balles :</translation>
    </message>
    <message>
        <source>Color of Target :</source>
        <translation>Couleur de la cible :</translation>
    </message>
    <message>
        <source>Color of Number :</source>
        <translation>Couleur des numéros :</translation>
    </message>
    <message>
        <source>Diagonales :</source>
        <translation>Diagonales :</translation>
    </message>
    <message>
        <source>Cibles :</source>
        <translation>Cibles :</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Visibilité :</source>
        <translation>Visibilité :</translation>
    </message>
    <message>
        <source>Chenille :</source>
        <translation>Chenille :</translation>
    </message>
    <message>
        <source>Taille Personnage :</source>
        <translation>Taille Personnage :</translation>
    </message>
    <message>
        <source>Personnage :</source>
        <translation>Personnage :</translation>
    </message>
    <message>
        <source>Parameters of Clock</source>
        <translation>Paramètres de l'horloge</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>TfmColor</name>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TfmErasePatient</name>
    <message>
        <source>Delete the patient</source>
        <translation>Supprimer le patient</translation>
    </message>
    <message>
        <source>This deletes %1 with %2 trials and %3 assessments for good. Nothing can bring them back.
Type the patient's name to confirm:</source>
        <translation>Ceci supprime définitivement %1 avec %2 essais et %3 bilans. Rien ne pourra les rendre.
Tapez le nom du patient pour confirmer :</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfmFirstStart</name>
    <message>
        <source>First start</source>
        <translation>Premier démarrage</translation>
    </message>
    <message>
        <source>This installation has no user yet. Please choose the user name and the password of its first therapist.</source>
        <translation>Cette installation n'a encore aucun utilisateur. Veuillez choisir le nom d'utilisateur et le mot de passe de son premier thérapeute.</translation>
    </message>
    <message>
        <source>Lay out the demo patients and levels</source>
        <translation>Installer les patients et les niveaux de démonstration</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Password again</source>
        <translation>Mot de passe (encore)</translation>
    </message>
    <message>
        <source>Please enter a user name.</source>
        <translation>Veuillez saisir un nom d'utilisateur.</translation>
    </message>
    <message>
        <source>The two passwords differ. Please type the same password twice.</source>
        <translation>Les deux mots de passe diffèrent. Veuillez taper deux fois le même mot de passe.</translation>
    </message>
</context>
<context>
    <name>TfmGame</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Niveau de l'exercice :</translation>
    </message>
    <message>
        <source>Score :</source>
        <translation>Score :</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
</context>
<context>
    <name>TfmHoolaHoop</name>
    <message>
        <source>HoolaHoop</source>
        <translation>HoolaHoop</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>TfmHoolaHoopParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Niveau de l'exercice :</translation>
    </message>
    <message>
        <source>Acquisition Time (s) :</source>
        <translation>Durée d'acquisition (s) :</translation>
    </message>
    <message>
        <source>Grid :</source>
        <translation>Grille :</translation>
    </message>
    <message>
        <source>Surface Area Color : </source>
        <translation>Couleur de la surface : </translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Parameters of HoolaHoop</source>
        <translation>Paramètres du HoolaHoop</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>TfmInitPos</name>
    <message>
        <source>Init position</source>
        <translation>Position initiale</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfmLanguage</name>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfmLoad</name>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>FIRST NAME</source>
        <translation>PRÉNOM</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>HEURE</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>TYPE</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfmLogin</name>
    <message>
        <source>Droits d'accès</source>
        <translation>Droits d'accès</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfmPacMan</name>
    <message>
        <source>PacMan</source>
        <translation>PacMan</translation>
    </message>
</context>
<context>
    <name>TfmPacManParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Niveau de l'exercice :</translation>
    </message>
    <message>
        <source>Create your labyrinth :</source>
        <translation>Créez votre labyrinthe :</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Pac-gum</source>
        <translation>Pac-gomme</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Mur</translation>
    </message>
    <message>
        <source>Clear &amp;All</source>
        <translation>Tout &amp;effacer</translation>
    </message>
    <message>
        <source>Symmetry Vertical : </source>
        <translation>Symétrie verticale : </translation>
    </message>
    <message>
        <source>Symmetry Horizontal : </source>
        <translation>Symétrie horizontale : </translation>
    </message>
    <message>
        <source>Exercise parameters :</source>
        <translation>Paramètres de l'exercice :</translation>
    </message>
    <message>
        <source>Acq. Time (min) :</source>
        <translation>Durée d'acq. (min) :</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Speed :</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Position de Départ :</source>
        <translation>Position de Départ :</translation>
    </message>
    <message>
        <source>Haut - Gauche</source>
        <translation>Haut - Gauche</translation>
    </message>
    <message>
        <source>Haut - Droit</source>
        <translation>Haut - Droit</translation>
    </message>
    <message>
        <source>Bas - Gauche</source>
        <translation>Bas - Gauche</translation>
    </message>
    <message>
        <source>Bas - Droit</source>
        <translation>Bas - Droit</translation>
    </message>
    <message>
        <source>Parameters of PacMan</source>
        <translation>Paramètres de PacMan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>TfmPingPong</name>
    <message>
        <source>Ping Pong</source>
        <translation>Ping Pong</translation>
    </message>
</context>
<context>
    <name>TfmPingPongParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Niveau de l'exercice :</translation>
    </message>
    <message>
        <source>Number of Bricks :</source>
        <translation>Nombre de briques :</translation>
    </message>
    <message>
        <source>Number of Balls :</source>
        <translation>Nombre de balles :</translation>
    </message>
    <message>
        <source>Ball Speed :</source>
        <translation>Vitesse de la balle :</translation>
    </message>
    <message>
        <source>Bat Width :</source>
        <translation>Largeur de la raquette :</translation>
    </message>
    <message>
        <source>Slope of the Ball (°) :</source>
        <translation>Pente de la balle (°) :</translation>
    </message>
    <message>
        <source>Starting Position :</source>
        <translation>Position de départ :</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Brick Color :</source>
        <translation>Couleur des briques :</translation>
    </message>
    <message>
        <source>Orientation du Jeu :</source>
        <translation>Orientation du Jeu :</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Briques à droite</source>
        <translation>Briques à droite</translation>
    </message>
    <message>
        <source>Briques à gauche</source>
        <translation>Briques à gauche</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Taille Balles :</source>
        <translation>Taille Balles :</translation>
    </message>
    <message>
        <source>Couleur Balles :</source>
        <translation>Couleur Balles :</translation>
    </message>
    <message>
        <source>Parameters of Ping Pong</source>
        <translation>Paramètres du Ping Pong</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>TfmTarget</name>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
</context>
<context>
    <name>TfmTargetParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Niveau de l'exercice :</translation>
    </message>
    <message>
        <source>Movement :</source>
        <translation>Mouvement :</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>Absolu</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Différentiel</translation>
    </message>
    <message>
        <source>Absolute &amp; Trailing effect</source>
        <translation>Absolu &amp; effet de traîne</translation>
    </message>
    <message>
        <source>Differential &amp; Trailing effect</source>
        <translation>Différentiel &amp; effet de traîne</translation>
    </message>
    <message>
        <source>Grid :</source>
        <translation>Grille :</translation>
    </message>
    <message>
        <source>Center :</source>
        <translation>Centre :</translation>
    </message>
    <message>
        <source>Speed :</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Ball Time (s) :</source>
        <translation>Délai entre les cibles (s) :</translation>
    </message>
    <message>
        <source>Ball Size :</source>
        <translation>Taille des balles :</translation>
    </message>
    <message>
        <source>Color of Target :</source>
        <translation>Couleur de la cible :</translation>
    </message>
    <message>
        <source>Color of Number :</source>
        <translation>Couleur des numéros :</translation>
    </message>
    <message>
        <source>Diagonales :</source>
        <translation>Diagonales :</translation>
    </message>
    <message>
        <source>Cibles :</source>
        <translation>Cibles :</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Chenille :</source>
        <translation>Chenille :</translation>
    </message>
    <message>
        <source>Taille Personnage :</source>
        <translation>Taille Personnage :</translation>
    </message>
    <message>
        <source>Personnage :</source>
        <translation>Personnage :</translation>
    </message>
    <message>
        <source>Clear &amp;All</source>
        <translation>Tout &amp;effacer</translation>
    </message>
    <message>
        <source>Clear &amp;Last</source>
        <translation>Effacer le &amp;dernier</translation>
    </message>
    <message>
        <source>Parameters of Target</source>
        <translation>Paramètres de la cible</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
</context>
</TS>
